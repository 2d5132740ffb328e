#include "platform/prefs/store_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <string_view>

namespace deepreef {
namespace {

namespace fs = std::filesystem;

// Rides out a brief lock held by another process. Commits run off the frame, so this never
// stalls one; a lasting lock makes the commit fail and the writer try again later.
constexpr int kBusyTimeoutMs = 100;
// The prefs table as CheckSchema describes it.
constexpr std::string_view kLayout = "key TEXT PRIMARY KEY, value INTEGER";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Handle = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

StoreFault FaultOf(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreFault::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFault::Busy;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StoreFault::NotWritable;
        default:
            return StoreFault::Other;
    }
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A file name as a URI path: the characters a URI gives a meaning are escaped.
std::string UriOf(const fs::path& file, std::string_view parameters) {
    std::string uri = "file:";
    for (const char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    uri += '?';
    uri += parameters;
    return uri;
}

}  // namespace

class StoreDatabase::Connection {
public:
    // Null with `failure` set when SQLite cannot open the file at all.
    static std::unique_ptr<Connection> Open(const std::string& name, int flags,
                                            StoreOpenFailure& failure) {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        Handle handle(raw);
        if (code != SQLITE_OK) {
            failure = {FaultOf(code), raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
            return nullptr;
        }
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        return std::unique_ptr<Connection>(new Connection(std::move(handle)));
    }

    bool ReadOnly() const { return sqlite3_db_readonly(handle_.get(), "main") == 1; }
    int ErrorCode() const { return sqlite3_extended_errcode(handle_.get()); }
    StoreOpenFailure Failure() const { return {FaultOf(ErrorCode()), ErrorMessage()}; }
    std::string ErrorMessage() const { return sqlite3_errmsg(handle_.get()); }
    bool InTransaction() const { return sqlite3_get_autocommit(handle_.get()) == 0; }

    bool Execute(const char* sql) {
        return sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool Prepare(const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const int code =
            sqlite3_prepare_v3(handle_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code == SQLITE_OK;
    }
    static bool Run(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return code == SQLITE_DONE;
    }

    bool PassesIntegrityCheck(StoreOpenFailure& failure);
    bool CheckSchema(bool& empty, StoreOpenFailure& failure);
    bool CreateTable(StoreOpenFailure& failure);
    void ChooseJournal();
    bool PrepareWrites();
    bool Load(const fs::path& file, StoreContents& contents);
    bool CheckAndLoad(const fs::path& file, StoreContents& contents, StoreOpenFailure& failure);

private:
    explicit Connection(Handle handle) : handle_(std::move(handle)) {}

    // Declared first, so that it closes after the statements are finalized.
    Handle handle_;

public:
    Statement begin;
    Statement upsert;
    Statement commit;
    Statement rollback;
};

bool StoreDatabase::Connection::PassesIntegrityCheck(StoreOpenFailure& failure) {
    Statement check;
    if (!Prepare("PRAGMA integrity_check(1)", check) || sqlite3_step(check.get()) != SQLITE_ROW) {
        failure = Failure();
        // The first read of a file that opened: a plain error here means its header or schema
        // cannot be read (an unsupported format, a malformed schema), which is damage.
        if ((ErrorCode() & 0xff) == SQLITE_ERROR) failure.fault = StoreFault::Damaged;
        return false;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string_view(verdict) == "ok") return true;
    std::string findings = verdict != nullptr ? verdict : "no verdict";
    std::replace(findings.begin(), findings.end(), '\n', ' ');  // one log line
    failure = {StoreFault::Damaged, "integrity check failed: " + findings};
    return false;
}

// A file is a store when it is empty or holds our "prefs" table; other tables are tolerated, a
// foreign layout is not. Reads only, so a foreign file is moved aside as it was.
bool StoreDatabase::Connection::CheckSchema(bool& empty, StoreOpenFailure& failure) {
    Statement columns;
    Statement objects;
    if (!Prepare("SELECT name, type, pk FROM pragma_table_info('prefs')", columns) ||
        !Prepare("SELECT count(*) FROM sqlite_master", objects) ||
        sqlite3_step(objects.get()) != SQLITE_ROW) {
        failure = Failure();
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
        failure = Failure();
        return false;
    }
    empty = layout.empty() && sqlite3_column_int(objects.get(), 0) == 0;
    if (layout == kLayout || empty) return true;
    failure = {StoreFault::Damaged, layout.empty() ? "a database without a prefs table"
                                                   : "a prefs table laid out as " + Quoted(layout)};
    return false;
}

// Another copy of the game may be creating the same table at this moment: the write lock taken
// first and "IF NOT EXISTS" make the second creator find the table instead of failing.
bool StoreDatabase::Connection::CreateTable(StoreOpenFailure& failure) {
    const bool created =
        Execute("BEGIN IMMEDIATE") &&
        Execute(
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER)"
            " WITHOUT ROWID") &&
        Execute("COMMIT");
    if (created) return true;
    failure = Failure();
    if (InTransaction()) Execute("ROLLBACK");
    return false;
}

// Write-ahead logging keeps every commit atomic when the process dies at any moment, and lets
// commits skip the disk sync (a power cut may lose the latest commits, never mix them).
// Without it, the rollback journal needs full syncs for the same promise.
void StoreDatabase::Connection::ChooseJournal() {
    Statement journal;
    const bool wal =
        Prepare("PRAGMA journal_mode=WAL", journal) && sqlite3_step(journal.get()) == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0))) ==
            "wal";
    Execute(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
}

bool StoreDatabase::Connection::PrepareWrites() {
    return Prepare("BEGIN IMMEDIATE", begin) &&
           Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", upsert) &&
           Prepare("COMMIT", commit) && Prepare("ROLLBACK", rollback);
}

// Rows the store could not have written (text, fractions, out of range) are skipped and left in
// the file; the rest loads.
bool StoreDatabase::Connection::Load(const fs::path& file, StoreContents& contents) {
    Statement rows;
    if (!Prepare("SELECT key, value FROM prefs", rows)) return false;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            contents.skippedRows.push_back("prefs: skipped a row of " + file.string() +
                                           ": its key is not text");
            continue;
        }
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)),
                              sqlite3_column_bytes(rows.get(), 0));
        const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
            contents.skippedRows.push_back(
                "prefs: skipped key " + Quoted(key) + " of " + file.string() + ": value " +
                Quoted(text ? text : "NULL") + " is not a 32-bit integer");
            continue;
        }
        contents.values.emplace(key, static_cast<int>(value));
    }
    return code == SQLITE_DONE;
}

bool StoreDatabase::Connection::CheckAndLoad(const fs::path& file, StoreContents& contents,
                                             StoreOpenFailure& failure) {
    if (!PassesIntegrityCheck(failure)) return false;
    bool empty = false;
    if (!CheckSchema(empty, failure)) return false;
    if (empty) return true;
    StoreContents loaded;
    if (!Load(file, loaded)) {
        failure = Failure();
        return false;
    }
    contents = std::move(loaded);
    return true;
}

StoreDatabase::StoreDatabase(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

StoreDatabase::~StoreDatabase() = default;

std::unique_ptr<StoreDatabase> StoreDatabase::OpenForWriting(const fs::path& file,
                                                             StoreContents& contents,
                                                             StoreOpenFailure& failure) {
    std::unique_ptr<Connection> connection =
        Connection::Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
    if (!connection) return nullptr;
    // SQLite quietly falls back to reading a file it may not write.
    if (connection->ReadOnly()) {
        failure = {StoreFault::NotWritable, "the file cannot be opened for writing"};
        return nullptr;
    }
    if (!connection->PassesIntegrityCheck(failure)) return nullptr;
    bool empty = false;
    if (!connection->CheckSchema(empty, failure)) return nullptr;
    connection->ChooseJournal();
    if (empty && !connection->CreateTable(failure)) return nullptr;
    StoreContents loaded;
    if (!connection->PrepareWrites() || !connection->Load(file, loaded)) {
        failure = connection->Failure();
        return nullptr;
    }
    contents = std::move(loaded);
    return std::unique_ptr<StoreDatabase>(new StoreDatabase(std::move(connection)));
}

bool StoreDatabase::LoadReadOnly(const fs::path& file, StoreContents& contents,
                                 StoreOpenFailure& failure) {
    constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    std::unique_ptr<Connection> connection =
        Connection::Open(UriOf(file, "mode=ro"), kFlags, failure);
    if (connection && connection->CheckAndLoad(file, contents, failure)) return true;
    if (failure.fault != StoreFault::NotWritable) return false;
    // A write-ahead-logged file in a folder that cannot be written: SQLite cannot make the
    // shared-memory file it reads through, so read the file as it stands. The game's own
    // connections fold the log back into the file when they close.
    connection = Connection::Open(UriOf(file, "immutable=1"), kFlags, failure);
    return connection && connection->CheckAndLoad(file, contents, failure);
}

bool StoreDatabase::Commit(std::span<const StoreChange> changes) {
    Connection& c = *connection_;
    const auto fail = [&] {
        lastError_ = c.ErrorMessage();
        lastErrorBusy_ = IsBusy(c.ErrorCode());
        if (c.InTransaction()) Connection::Run(c.rollback.get());
        return false;
    };
    if (!Connection::Run(c.begin.get())) return fail();
    for (const auto& [key, value] : changes) {
        sqlite3_bind_text(c.upsert.get(), 1, key->data(), static_cast<int>(key->size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(c.upsert.get(), 2, value);
        if (!Connection::Run(c.upsert.get())) return fail();
    }
    if (!Connection::Run(c.commit.get())) return fail();
    return true;
}

}  // namespace deepreef
