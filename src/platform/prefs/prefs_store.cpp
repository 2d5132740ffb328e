#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <span>
#include <system_error>
#include <utility>

#include "platform/log/log.h"
#include "platform/prefs/move_aside.h"

namespace deepreef {
namespace {

namespace fs = std::filesystem;

// A frame rarely changes more keys than this; the dirty list grows past it only when needed.
constexpr std::size_t kDirtyReserve = 64;
// Nothing else should hold the file. Ride out a brief lock, but never stall a frame for long: a
// flush that meets a lasting lock fails and is retried by the next one.
constexpr int kBusyTimeoutMs = 200;
// The prefs table as CheckSchema describes it.
constexpr std::string_view kLayout = "key TEXT PRIMARY KEY, value INTEGER";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why a file could not be opened as a store.
struct OpenFailure {
    // True when the file itself is at fault (damaged, foreign, unreadable) and should be moved
    // aside; false when the cause lies elsewhere (locked by another process, disk full).
    bool fileAtFault = false;
    std::string reason;
};

bool IsEnvironmentFault(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
            return true;
        default:
            return false;
    }
}

OpenFailure FailureOf(sqlite3* db) {
    return {!IsEnvironmentFault(sqlite3_errcode(db)), sqlite3_errmsg(db)};
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

class PrefsStore::Database {
public:
    // Opens, checks and loads `file` into `values`; null with `failure` set when it is unusable.
    static std::unique_ptr<Database> Open(const fs::path& file, ValueMap& values,
                                          OpenFailure& failure);

    // Writes `entries` in one transaction; on failure rolls back and keeps the reason.
    bool Commit(std::span<const Entry* const> entries);
    const std::string& LastError() const { return lastError_; }

private:
    explicit Database(Connection connection) : connection_(std::move(connection)) {}

    bool Execute(const char* sql);
    bool Prepare(const char* sql, Statement& statement);
    bool PassesIntegrityCheck(OpenFailure& failure);
    bool CheckSchema(bool& empty, OpenFailure& failure);
    bool CreateTable(OpenFailure& failure);
    void ChooseJournal();
    bool PrepareWrites();
    bool Load(const fs::path& file, ValueMap& values);
    bool Run(sqlite3_stmt* statement);
    bool Fail();

    Connection connection_;
    Statement begin_;
    Statement upsert_;
    Statement commit_;
    Statement rollback_;
    std::string lastError_;
};

std::unique_ptr<PrefsStore::Database> PrefsStore::Database::Open(const fs::path& file,
                                                                 ValueMap& values,
                                                                 OpenFailure& failure) {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(raw);
    if (code != SQLITE_OK) {
        failure = raw != nullptr ? FailureOf(raw) : OpenFailure{false, sqlite3_errstr(code)};
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        failure = {true, "the file is read-only"};
        return nullptr;
    }
    std::unique_ptr<Database> database(new Database(std::move(connection)));
    if (!database->PassesIntegrityCheck(failure)) return nullptr;
    bool empty = false;
    if (!database->CheckSchema(empty, failure)) return nullptr;
    database->ChooseJournal();
    if (empty && !database->CreateTable(failure)) return nullptr;
    ValueMap loaded;
    if (!database->PrepareWrites() || !database->Load(file, loaded)) {
        failure = FailureOf(raw);
        return nullptr;
    }
    values = std::move(loaded);
    return database;
}

bool PrefsStore::Database::Execute(const char* sql) {
    return sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrefsStore::Database::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code =
        sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code == SQLITE_OK;
}

bool PrefsStore::Database::PassesIntegrityCheck(OpenFailure& failure) {
    Statement check;
    if (!Prepare("PRAGMA integrity_check(1)", check) || sqlite3_step(check.get()) != SQLITE_ROW) {
        failure = FailureOf(connection_.get());
        return false;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string_view(verdict) == "ok") return true;
    std::string findings = verdict != nullptr ? verdict : "no verdict";
    std::replace(findings.begin(), findings.end(), '\n', ' ');  // one log line
    failure = {true, "integrity check failed: " + findings};
    return false;
}

// A file is a store when it is empty or holds our "prefs" table; other tables are tolerated, a
// foreign layout is not. Reads only, so a foreign file is moved aside as it was.
bool PrefsStore::Database::CheckSchema(bool& empty, OpenFailure& failure) {
    Statement columns;
    Statement objects;
    if (!Prepare("SELECT name, type, pk FROM pragma_table_info('prefs')", columns) ||
        !Prepare("SELECT count(*) FROM sqlite_master", objects) ||
        sqlite3_step(objects.get()) != SQLITE_ROW) {
        failure = FailureOf(connection_.get());
        return false;
    }
    std::string layout;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (!layout.empty()) layout += ", ";
        layout += reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        layout += ' ';
        layout += reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
        if (sqlite3_column_int(columns.get(), 2) == 1) layout += " PRIMARY KEY";
    }
    if (code != SQLITE_DONE) {
        failure = FailureOf(connection_.get());
        return false;
    }
    empty = layout.empty() && sqlite3_column_int(objects.get(), 0) == 0;
    if (layout == kLayout || empty) return true;
    failure = {true, layout.empty() ? "a database without a prefs table"
                                    : "a prefs table laid out as " + Quoted(layout)};
    return false;
}

bool PrefsStore::Database::CreateTable(OpenFailure& failure) {
    if (Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER) WITHOUT ROWID"))
        return true;
    failure = FailureOf(connection_.get());
    return false;
}

// Write-ahead logging keeps every commit atomic when the process dies at any moment, and lets
// commits skip the disk sync (a power cut may lose the latest commits, never mix them).
// Without it, the rollback journal needs full syncs for the same promise.
void PrefsStore::Database::ChooseJournal() {
    Statement journal;
    const bool wal =
        Prepare("PRAGMA journal_mode=WAL", journal) && sqlite3_step(journal.get()) == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0))) ==
            "wal";
    Execute(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
}

bool PrefsStore::Database::PrepareWrites() {
    return Prepare("BEGIN IMMEDIATE", begin_) &&
           Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", upsert_) &&
           Prepare("COMMIT", commit_) && Prepare("ROLLBACK", rollback_);
}

// Rows the store could not have written (text, fractions, out of range) are skipped and left in
// the file; the rest loads.
bool PrefsStore::Database::Load(const fs::path& file, ValueMap& values) {
    Statement rows;
    if (!Prepare("SELECT key, value FROM prefs", rows)) return false;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            Log::Error("prefs: skipped a row of " + file.string() + ": its key is not text");
            continue;
        }
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)),
                              sqlite3_column_bytes(rows.get(), 0));
        const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
            Log::Error("prefs: skipped key " + Quoted(key) + " of " + file.string() + ": value " +
                       Quoted(text ? text : "NULL") + " is not a 32-bit integer");
            continue;
        }
        values.emplace(key, static_cast<int>(value));
    }
    return code == SQLITE_DONE;
}

bool PrefsStore::Database::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

bool PrefsStore::Database::Fail() {
    lastError_ = sqlite3_errmsg(connection_.get());
    if (sqlite3_get_autocommit(connection_.get()) == 0) Run(rollback_.get());
    return false;
}

bool PrefsStore::Database::Commit(std::span<const Entry* const> entries) {
    if (!Run(begin_.get())) return Fail();
    for (const Entry* entry : entries) {
        const std::string& key = entry->first;
        sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(upsert_.get(), 2, entry->second);
        if (!Run(upsert_.get())) return Fail();
    }
    if (!Run(commit_.get())) return Fail();
    return true;
}

namespace {

bool CreateFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) return true;
    Log::Error("prefs: cannot create the folder " + folder.string() + " (" + error.message() +
               "); running memory-only, nothing will be saved");
    return false;
}

bool Occupied(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) {
    dirty_.reserve(kDirtyReserve);
    if (file.empty() || !CreateFolderOf(file)) return;
    OpenFailure failure;
    database_ = Database::Open(file, values_, failure);
    if (!database_ && failure.fileAtFault && Occupied(file)) {
        std::error_code error;
        const fs::path aside = MoveAside(file, error);
        if (aside.empty()) {
            Log::Error("prefs: " + file.string() + " is not a usable store (" + failure.reason +
                       ") and cannot be moved aside (" + error.message() +
                       "); running memory-only, nothing will be saved");
            return;
        }
        Log::Error("prefs: " + file.string() + " is not a usable store (" + failure.reason +
                   "); moved it to " + aside.string() + " and started empty");
        database_ = Database::Open(file, values_, failure);
    }
    if (!database_) {
        Log::Error("prefs: cannot use " + file.string() + " (" + failure.reason +
                   "); running memory-only, nothing will be saved");
        return;
    }
    file_ = std::move(file);
}

PrefsStore::~PrefsStore() {
    Flush();
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::SetInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        MarkDirty(*values_.emplace(std::string(key), value).first);
        return;
    }
    if (found->second == value) return;
    found->second = value;
    MarkDirty(*found);
}

void PrefsStore::Flush() {
    if (dirty_.empty()) return;
    if (!database_) {
        dirty_.clear();
        return;
    }
    CompactDirty();
    if (!database_->Commit(dirty_)) {
        // Kept dirty for the next flush; said once, not every frame.
        if (!flushFailing_) {
            Log::Error("prefs: cannot write " + file_.string() + " (" + database_->LastError() +
                       "); will retry");
        }
        flushFailing_ = true;
        return;
    }
    if (flushFailing_) Log::Info("prefs: writing " + file_.string() + " works again");
    flushFailing_ = false;
    dirty_.clear();
    ++commits_;
}

void PrefsStore::MarkDirty(const Entry& entry) {
    if (dirty_.size() == dirty_.capacity()) CompactDirty();
    dirty_.push_back(&entry);
}

void PrefsStore::CompactDirty() {
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
}

}  // namespace deepreef
