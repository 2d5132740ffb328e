/*
 * Exercises PrefsStore, which keeps integer preferences in an SQLite file, and the choice of its
 * default folder. Most tests write through one store inside a fresh temporary folder, then examine
 * the outcome through a second store or a raw SQLite connection, while a LogCapture collects what
 * was logged. Forked children play the crashing writer, the second copy of the game, the lock
 * holder and the other user. They answer through pipes or exit codes and leave with _exit, so the
 * test program's own cleanup does not run in them.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/data_dir.h"

namespace deepreef {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    // A file that cannot be opened yields an empty string rather than an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Replaces any earlier content. The temporary stream is closed at the end of the statement, so
    // the bytes can be read as soon as this returns. The parent folder must already exist.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> ErrorLines(const LogCapture& capture) {
    // The texts are copied, so the result remains usable after the capture is cleared.
    std::vector<std::string> errors;
    for (const LogLine& line : capture.lines()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

bool HasLineMentioning(const LogCapture& capture, LogLevel level, std::string_view part) {
    return std::ranges::any_of(capture.lines(), [&](const LogLine& line) {
        return line.level == level && line.text.find(part) != std::string::npos;
    });
}

bool HasErrorMentioning(const LogCapture& capture, std::initializer_list<std::string> parts) {
    // All parts have to occur in the same error line; parts spread over two errors do not count.
    for (const std::string& error : ErrorLines(capture)) {
        bool all = true;
        for (const std::string& part : parts) all = all && error.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// "prefs.sqlite.corrupt-YYYYmmdd-HHMMSS", optionally followed by "-N".
bool IsAsideName(std::string_view name) {
    constexpr std::string_view kPrefix = "prefs.sqlite.corrupt-";
    // A 'd' stands for a digit, and any other position must hold a dash: "12345678-123456" fits.
    constexpr std::string_view kStamp = "dddddddd-dddddd";
    if (!name.starts_with(kPrefix)) return false;
    name.remove_prefix(kPrefix.size());
    // Keeps the loop below from reading past the end of a short name.
    if (name.size() < kStamp.size()) return false;
    for (std::size_t i = 0; i < kStamp.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        // The first test rejects a digit where the dash belongs as well as a non-digit where a
        // digit belongs; the second rejects any separator but a dash.
        if (digit != (kStamp[i] == 'd') || (!digit && name[i] != '-')) return false;
    }
    name.remove_prefix(kStamp.size());
    if (name.empty()) return true;
    // A bare trailing dash is refused, and so is a suffix with letters. That keeps SQLite
    // companions such as "-wal" from being counted as files of their own.
    return name.size() > 1 && name[0] == '-' &&
           std::all_of(name.begin() + 1, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// A direct connection to a store file, for shaping or inspecting it behind the store's back.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& file) {
        // SQLite creates a missing file but not a missing folder. EXPECT is used because the
        // ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << file;
    }
    // Closing rolls back a transaction still open and drops its lock. Tests that hold a lock
    // through this class end it by leaving the scope.
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Execute(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        // On success the pointer is still null, which sqlite3_free accepts.
        sqlite3_free(error);
    }
    // The value column of `key` as SQL text with its storage class, e.g. "integer 5".
    std::string Describe(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        // If the table does not exist, no statement is prepared; the calls below then fail without
        // harm and the answer stays "absent".
        sqlite3_prepare_v2(db_, "SELECT typeof(value), value FROM prefs WHERE key = ?1", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string description = "absent";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            // An SQL NULL comes back as a null pointer, so it is described as "null " with a
            // trailing space.
            description = std::string(type) + " " + (value ? value : "");
        }
        sqlite3_finalize(statement);
        return description;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string must be writable and
        // afterwards holds the real folder name. Each test thus gets a folder to itself.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Not created up front: the store makes its own folder.
        file_ = root_ / "data" / "prefs.sqlite";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Entries next to the store file that the store moved aside (companions excluded).
    std::vector<fs::path> AsideFiles() const {
        // Iterating throws if the folder is missing, so this may be called only after the store or
        // the test has created it.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            if (IsAsideName(entry.path().filename().string())) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path root_;
    fs::path file_;
};

TEST(PrefsStore, AbsentKeysReadTheFallbackAndKeysAreCaseSensitive) {
    PrefsStore store({});
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
    EXPECT_EQ(store.GetInt("TotalCoins", -7), -7);
    EXPECT_FALSE(store.HasKey("TotalCoins"));

    store.SetInt("TotalCoins", 0);
    EXPECT_TRUE(store.HasKey("TotalCoins"));
    // A stored 0 looks just like the default fallback; asking with -7 tells a present key from an
    // absent one.
    EXPECT_EQ(store.GetInt("TotalCoins", -7), 0);
    EXPECT_FALSE(store.HasKey("totalcoins"));
    EXPECT_EQ(store.GetInt("totalcoins", 3), 3);
}

TEST(PrefsStore, EmptyPathRunsInMemoryWithoutComplaint) {
    LogCapture capture;
    PrefsStore store({});
    store.SetInt("locked3", 2);
    store.Flush();
    EXPECT_EQ(store.GetInt("locked3"), 2);
    EXPECT_TRUE(store.File().empty());
    // No line of any level is allowed: running without a file is a normal mode here, not a
    // failure.
    EXPECT_TRUE(capture.lines().empty());
}

// The keys cover the empty string, two names that differ only in case, spaces and a non-ASCII
// letter; the values include both ends of int.
const std::map<std::string, int, std::less<>> kSample = {
    {"TotalCoins", 1250},    {"totalcoins", -3},        {"", 9},
    {"min", INT_MIN},        {"max", INT_MAX},          {"zero", 0},
    {"Shootinglocked11", 2}, {"key with spaces é", 77},
};

TEST_F(PrefsStoreFile, FlushedWritesAreReadBackAtOnceAndByTheNextProcess) {
    LogCapture capture;
    PrefsStore writer(file_);
    for (const auto& [key, value] : kSample) {
        writer.SetInt(key, -1);  // overwritten before the flush
        writer.SetInt(key, value);
        // The value must be readable before any flush, so reads have to see pending writes.
        EXPECT_EQ(writer.GetInt(key, 12345), value) << key;
    }
    EXPECT_EQ(writer.Values(), kSample);
    writer.Flush();

    // The writer is still alive: what the reader sees came from the flush, not the destructor.
    PrefsStore reader(file_);
    EXPECT_EQ(reader.File(), file_);
    EXPECT_EQ(reader.Values(), kSample);
    EXPECT_TRUE(ErrorLines(capture).empty());
}

TEST_F(PrefsStoreFile, DestructorCommitsWritesNotYetFlushed) {
    {
        PrefsStore store(file_);
        store.SetInt("MyLevel", 4);
        // The file now holds 4. If the destructor wrote nothing, the reopened store would read 4
        // and lack "BikeNumber" altogether.
        store.Flush();
        store.SetInt("MyLevel", 5);
        store.SetInt("BikeNumber", 3);
    }
    PrefsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("MyLevel"), 5);
    EXPECT_EQ(reopened.GetInt("BikeNumber"), 3);
}

TEST_F(PrefsStoreFile, FlushWritesOnlyTheKeysThatChanged) {
    PrefsStore store(file_);
    store.SetInt("changed", 1);
    store.SetInt("untouched", 1);
    store.SetInt("rewritten", 1);
    // Brings file and store into agreement, so that the edit made from outside is the only
    // difference between them.
    store.Flush();
    {
        // Another writer edits the file; a flush that rewrote every key would undo this.
        RawDatabase raw(file_);
        raw.Execute("UPDATE prefs SET value = 40 WHERE key IN ('untouched', 'rewritten')");
    }
    store.SetInt("changed", 2);
    store.SetInt("rewritten", 1);  // the value the store already holds: nothing to write
    store.Flush();

    RawDatabase raw(file_);
    EXPECT_EQ(raw.Describe("changed"), "integer 2");
    EXPECT_EQ(raw.Describe("untouched"), "integer 40");
    EXPECT_EQ(raw.Describe("rewritten"), "integer 40");
}

TEST_F(PrefsStoreFile, ManyWritesBetweenFlushesKeepTheLastValueOfEachKey) {
    {
        PrefsStore store(file_);
        for (int i = 0; i < 5000; ++i) store.SetInt("key" + std::to_string(i % 7), i);
        for (int i = 0; i < 300; ++i) store.SetInt("new" + std::to_string(i), -i);
        store.Flush();
    }
    PrefsStore reopened(file_);
    for (int k = 0; k < 7; ++k) {
        // Finds the largest number up to 4999 that leaves remainder k when divided by 7. For k =
        // 3, 4996 % 7 is 5, so the last write to "key3" was 4994.
        const int lastWritten = 4999 - (4999 - k) % 7;
        EXPECT_EQ(reopened.GetInt("key" + std::to_string(k)), lastWritten) << k;
    }
    EXPECT_EQ(reopened.GetInt("new299"), -299);
    // Seven reused keys and 300 keys written once.
    EXPECT_EQ(reopened.Values().size(), 307u);
}

// The child writes "count" = base + i and "mirror" = -(base + i) in one flush per i, and reports
// each i on a pipe once the flush has returned.
[[noreturn]] void RunKilledWriter(const fs::path& file, int base, int report) {
    PrefsStore store(file);
    // Goes out with the first flush, so from the first report onwards the file holds all three
    // keys.
    store.SetInt("round", base);
    // The bound only stops a writer that nobody kills. Even with the highest base of 5,000,000 the
    // sum stays within int.
    for (int i = 0; i < 10'000'000; ++i) {
        store.SetInt("count", base + i);
        store.SetInt("mirror", -(base + i));
        store.Flush();
        // Reporting after the flush means that every number in the pipe stands for data already
        // committed. A write this small to a pipe is atomic, so a kill cannot leave half a number
        // behind.
        if (write(report, &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
}

// The last complete report the parent can read once the child is dead.
std::optional<int> LastReport(int pipe) {
    std::string bytes;
    std::array<char, 4096> chunk{};
    // The loop ends at end of file, which comes only when every write end is closed: the child
    // must be dead and the parent must have closed its own copy.
    for (ssize_t n; (n = read(pipe, chunk.data(), chunk.size())) > 0;)
        bytes.append(chunk.data(), n);
    // Nothing was reported beyond what the caller had already read.
    if (bytes.size() < sizeof(int)) return std::nullopt;
    int last = 0;
    // Rounds down to whole numbers: with 4-byte ints, 10 bytes hold two of them, and the last
    // starts at offset (2 - 1) * 4 = 4.
    std::memcpy(&last, bytes.data() + (bytes.size() / sizeof(int) - 1) * sizeof(int), sizeof last);
    return last;
}

TEST_F(PrefsStoreFile, WriterKilledAtAnyMomentLeavesAConsistentStore) {
    // The different waits let the kill land at different points of the writer's loop.
    constexpr std::array<int, 6> kDelaysUs = {0, 700, 2300, 5100, 11300, 23900};
    for (int round = 0; round < static_cast<int>(kDelaysUs.size()); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round counts from its own million, so a value left by an earlier round cannot pass
        // for one of this round. The file is kept between rounds, and each writer therefore opens
        // what a killed one left.
        const int base = round * 1'000'000;
        std::array<int, 2> pipeEnds{};
        ASSERT_EQ(pipe(pipeEnds.data()), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunKilledWriter(file_, base, pipeEnds[1]);
        }
        // With this end still open, reading until end of file would block forever.
        close(pipeEnds[1]);
        int first = -1;
        // Waits for the first committed flush, so the delay starts when the store exists and is in
        // use.
        ASSERT_EQ(read(pipeEnds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        usleep(kDelaysUs[round]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A writer that ended by itself would prove nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status));
        // The first number was already taken out of the pipe, so it is the answer when no other
        // followed.
        const int committed = LastReport(pipeEnds[0]).value_or(first);
        close(pipeEnds[0]);

        LogCapture capture;
        PrefsStore store(file_);
        EXPECT_TRUE(ErrorLines(capture).empty());
        const int count = store.GetInt("count");
        // Every reported flush survived; at most one more landed before the report was sent.
        EXPECT_GE(count, base + committed);
        EXPECT_LE(count, base + committed + 1);
        // Both keys of a flush land together.
        EXPECT_EQ(store.GetInt("mirror"), -count);
        EXPECT_EQ(store.GetInt("round"), base);
        EXPECT_EQ(store.Values().size(), 3u);
    }
}

struct InvalidStore {
    const char* name;
    // Called with the parent folder in place and nothing yet at `file`.
    void (*make)(const fs::path& file);
};

void MakeGarbage(const fs::path& file) {
    std::string bytes;
    // The first byte is 11, so the content cannot pass for an SQLite file, which begins with
    // readable text.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37 + 11) % 251);
    WriteBytes(file, bytes);
}

void MakeForeignDatabase(const fs::path& file) {
    // A healthy SQLite file without a prefs table. The temporary connection is closed before the
    // function returns, so no handle is left open when the store starts.
    RawDatabase(file).Execute("CREATE TABLE scores (name TEXT, points REAL)");
}

void MakeOtherPrefsLayout(const fs::path& file) {
    RawDatabase raw(file);
    // The table has the right name but other columns, so the name alone must not be enough to
    // accept the file.
    raw.Execute("CREATE TABLE prefs (name TEXT, amount REAL)");
    raw.Execute("INSERT INTO prefs VALUES ('TotalCoins', 1.5)");
}

void MakeDirectory(const fs::path& file) {
    fs::create_directories(file);
    // Gives the folder some content, so the test can tell that it was moved whole rather than
    // emptied.
    WriteBytes(file / "inside.txt", "kept");
}

// A real store whose first table page has a broken header.
void MakeDamagedPage(const fs::path& file) {
    {
        PrefsStore store(file);
        // Enough rows to make the file longer than two pages, as the check below requires. The
        // store is closed before the bytes are changed.
        for (int i = 0; i < 500; ++i) store.SetInt("locked" + std::to_string(i), 2);
    }
    std::string bytes = ReadBytes(file);
    // The SQLite header stores the page size in bytes 16 and 17, high byte first: 0x10 and 0x00
    // give 4096.
    const std::size_t pageSize =
        static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    // An ASSERT only leaves this function, which is why the test checks HasFatalFailure after
    // calling it.
    ASSERT_GT(bytes.size(), 2 * pageSize);
    // Overwrites the start of the second page. The first one, with the file header, stays intact,
    // so the file still looks like a database from its opening bytes.
    bytes.replace(pageSize, 16, std::string(16, '\x7f'));
    WriteBytes(file, bytes);
}

// A real store whose header names a schema format no SQLite knows ("unsupported file format").
void MakeUnsupportedFormat(const fs::path& file) {
    {
        PrefsStore store(file);
        store.SetInt("TotalCoins", 40);
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 48u);
    // The length is passed explicitly because the literal begins with zero bytes and would
    // otherwise be read as empty.
    bytes.replace(44, 4, std::string("\0\0\0\x09", 4));  // the schema format number, 1 to 4
    WriteBytes(file, bytes);
}

// What was in place before the store opened; for a folder, the bytes of what it holds.
std::string Snapshot(const fs::path& path) {
    // The name of `path` itself is not part of the result, so a snapshot taken before the move can
    // be compared with one taken under the new name.
    if (!fs::is_directory(path)) return ReadBytes(path);
    std::string listing;
    for (const auto& entry : fs::directory_iterator(path)) {
        listing += entry.path().filename().string() + "=" + ReadBytes(entry.path()) + ";";
    }
    return listing;
}

class PrefsStoreInvalidFile : public PrefsStoreFile,
                              public ::testing::WithParamInterface<InvalidStore> {};

TEST_P(PrefsStoreInvalidFile, IsMovedAsideAndTheStoreStartsEmpty) {
    // Normally the store makes this folder, but here the invalid file has to be there first.
    fs::create_directories(file_.parent_path());
    GetParam().make(file_);
    if (HasFatalFailure()) return;
    const std::string before = Snapshot(file_);

    LogCapture capture;
    {
        PrefsStore store(file_);
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Snapshot(aside[0]), before);
        // One error line must name both the original path and the new one, so a player can find
        // the old data.
        EXPECT_TRUE(HasErrorMentioning(capture, {file_.string(), aside[0].string()}));
        EXPECT_EQ(ErrorLines(capture).size(), 1u);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_EQ(store.File(), file_);
        // Left to the destructor to commit, which shows that the replacement file accepts writes.
        store.SetInt("TotalCoins", 500);
    }
    // Drops the error from the first opening, so the last check covers the reopening alone.
    capture.Clear();
    PrefsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("TotalCoins"), 500);
    EXPECT_TRUE(ErrorLines(capture).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreInvalidFile,
                         ::testing::Values(InvalidStore{"GarbageBytes", MakeGarbage},
                                           InvalidStore{"ForeignDatabase", MakeForeignDatabase},
                                           InvalidStore{"OtherPrefsLayout", MakeOtherPrefsLayout},
                                           InvalidStore{"DirectoryInItsPlace", MakeDirectory},
                                           InvalidStore{"DamagedPage", MakeDamagedPage},
                                           InvalidStore{"UnsupportedFormat",
                                                        MakeUnsupportedFormat}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreFile, SuccessiveCorruptFilesAreAllKept) {
    fs::create_directories(file_.parent_path());
    std::vector<std::string> garbage;
    for (int i = 0; i < 3; ++i) {
        garbage.push_back(std::string(3000, static_cast<char>('a' + i)));
        WriteBytes(file_, garbage.back());
        // Opening moves the garbage aside and leaves a fresh store in its place, which the next
        // round overwrites. Files moved within the same second share a time stamp, so their names
        // need the numeric suffix to stay apart.
        PrefsStore store(file_);
    }
    std::vector<std::string> kept;
    for (const fs::path& aside : AsideFiles()) kept.push_back(ReadBytes(aside));
    // Directory order is unspecified. The garbage was made from 'a', 'b' and 'c' in turn, so
    // sorting gives the order it was written in.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, garbage);
}

TEST_F(PrefsStoreFile, RowsTheStoreCannotHoldAreSkippedAndLeftInTheFile) {
    { PrefsStore(file_).SetInt("good", 5); }
    {
        RawDatabase raw(file_);
        // "above" and "below" miss the int range by one, while "max" and "min" just fit. Text that
        // spells a whole number loads as 42, but 'abc' is refused.
        raw.Execute(
            "INSERT INTO prefs VALUES ('above', 2147483648), ('below', -2147483649),"
            " ('text', 'abc'), ('fraction', 2.5), ('null', NULL), (x'6b6579', 1),"
            " ('max', 2147483647), ('min', -2147483648), ('digits', '42')");
    }
    LogCapture capture;
    {
        PrefsStore store(file_);
        for (const char* bad : {"above", "below", "text", "fraction", "null"}) {
            // The quotes belong to the search, so the key "text" is not matched by the same word
            // elsewhere in a message.
            EXPECT_TRUE(HasErrorMentioning(capture, {"\"" + std::string(bad) + "\""})) << bad;
        }
        EXPECT_EQ(ErrorLines(capture).size(), 6u);  // the five above and the key that is a blob
        const std::map<std::string, int, std::less<>> loaded = {
            {"good", 5}, {"max", INT_MAX}, {"min", INT_MIN}, {"digits", 42}};
        EXPECT_EQ(store.Values(), loaded);
        // Forces a save, so the checks below show that writing one key leaves the refused rows as
        // they were.
        store.SetInt("good", 6);
    }
    RawDatabase raw(file_);
    EXPECT_EQ(raw.Describe("good"), "integer 6");
    EXPECT_EQ(raw.Describe("above"), "integer 2147483648");
    EXPECT_EQ(raw.Describe("text"), "text abc");
    EXPECT_EQ(raw.Describe("fraction"), "real 2.5");
    EXPECT_EQ(raw.Describe("null"), "null ");
}

TEST_F(PrefsStoreFile, UnusableFolderMeansMemoryOnly) {
    fs::create_directories(root_);
    // A plain file with the folder's name makes creating the folder impossible, even for root.
    WriteBytes(root_ / "data", "a file where the folder should be");
    LogCapture capture;
    PrefsStore store(file_);
    EXPECT_TRUE(HasErrorMentioning(capture, {(root_ / "data").string(), "memory-only"}));
    // An empty path is how the store shows that nothing will reach the disk.
    EXPECT_TRUE(store.File().empty());
    store.SetInt("FirstTimeAds", 1);
    store.Flush();
    EXPECT_EQ(store.GetInt("FirstTimeAds"), 1);
    EXPECT_EQ(ReadBytes(root_ / "data"), "a file where the folder should be");
}

TEST_F(PrefsStoreFile, FileLockedByAnotherProcessIsNotMovedAside) {
    fs::create_directories(file_.parent_path());
    {
        RawDatabase raw(file_);
        // The columns have to match what the store expects, or the file would be moved aside for
        // its layout and the lock would not be tested.
        raw.Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER)");
        raw.Execute("INSERT INTO prefs VALUES ('TotalCoins', 70)");
    }
    {
        RawDatabase holder(file_);
        holder.Execute("PRAGMA locking_mode=EXCLUSIVE");
        // While this transaction is open even readers are shut out, so the store cannot judge the
        // content. That must lead to a warning, not to treating the file as damaged.
        holder.Execute("BEGIN EXCLUSIVE");
        LogCapture capture;
        PrefsStore store(file_);
        EXPECT_TRUE(HasLineMentioning(capture, LogLevel::Warning, "is held by another process"));
        EXPECT_TRUE(ErrorLines(capture).empty());
        EXPECT_EQ(store.File(), file_);
        EXPECT_TRUE(AsideFiles().empty());
    }
    // The holder's connection is closed by now, so the untouched value can be read.
    PrefsStore store(file_);
    EXPECT_EQ(store.GetInt("TotalCoins"), 70);
}

// A child process that takes a lock on a store file with `sql` and holds it until it is released
// or `holdFor` has passed.
class LockHolder {
public:
    LockHolder(const fs::path& file, std::vector<std::string> sql,
               std::chrono::milliseconds holdFor = std::chrono::seconds(30)) {
        // `ready` tells the parent whether the lock was taken; `release` carries no data, and
        // closing it tells the child to end.
        std::array<int, 2> ready{};
        std::array<int, 2> release{};
        EXPECT_EQ(pipe(ready.data()), 0);
        EXPECT_EQ(pipe(release.data()), 0);
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            // If the child kept its own copy of this end, the parent's close would never show up
            // in poll.
            close(release[1]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            int failures = 0;
            for (const std::string& statement : sql) {
                // SQLITE_OK is 0, so the sum stays 0 only if each statement succeeded.
                failures += sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
            }
            const char taken = failures == 0 ? 'y' : 'n';
            if (write(ready[1], &taken, 1) != 1) _exit(1);
            pollfd wait{release[0], POLLIN, 0};
            // Wakes when the parent closes its end, since poll reports a hang-up even when it is
            // not asked for, or when the holding time is over.
            poll(&wait, 1, static_cast<int>(holdFor.count()));
            _exit(0);  // the lock goes with the process
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char taken = 0;
        // Blocks until the child has answered, so the lock is held once the constructor returns. A
        // child that died early gives 0 bytes and fails the check.
        EXPECT_EQ(read(ready[0], &taken, 1), 1);
        EXPECT_EQ(taken, 'y') << "the child could not take the lock";
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Ends the child, if it has not ended by itself, and waits for it.
    void Release() {
        // Makes a second call harmless, such as the destructor after an explicit release, and also
        // covers a failed fork.
        if (child_ <= 0) return;
        // Must come before the wait: with the pipe still open the child would sleep out its full
        // holding time.
        close(release_);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }
    // Waits until the child lets go by itself.
    void WaitForEnd() {
        if (child_ <= 0) return;
        // The reverse order of Release: the pipe stays open while waiting, so only the timeout
        // ends the child.
        waitpid(child_, nullptr, 0);
        close(release_);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
};

void MakeStore(const fs::path& file, const std::map<std::string, int, std::less<>>& values) {
    PrefsStore store(file);
    // Nothing is flushed here; the store's destructor commits the values when the function
    // returns.
    for (const auto& [key, value] : values) store.SetInt(key, value);
}

// Commits every few milliseconds, as frames would, until `done` holds or five seconds pass.
bool CommitUntil(PrefsStore& store, const std::function<bool()>& done) {
    // The deadline turns a store that never recovers into a failed expectation instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        store.CommitInBackground();
        if (done()) return true;
        usleep(5000);
    }
    return false;
}

TEST_F(PrefsStoreFile, FileHeldByAnotherProcessAtStartLoadsOnceFreeAndKeepsTheSessionsChanges) {
    MakeStore(file_, {{"TotalCoins", 70}, {"locked3", 2}, {"BikeNumber", 1}});
    LogCapture capture;
    // The insert is never committed, so its key must not turn up in the store later.
    LockHolder holder(file_, {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                              "INSERT OR REPLACE INTO prefs VALUES ('held', 1)"});
    PrefsStore store(file_);
    EXPECT_TRUE(HasLineMentioning(capture, LogLevel::Warning, "is held by another process"));
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);  // cannot be read yet
    store.SetInt("BikeNumber", 4);             // chosen while the file is held
    store.SetInt("GunNumber", 5);
    store.CommitInBackground();

    holder.Release();
    EXPECT_TRUE(CommitUntil(store, [&] { return store.GetInt("TotalCoins") == 70; }));
    EXPECT_EQ(store.GetInt("locked3"), 2);
    // The file says 1 and the session says 4. The later choice wins, and the next check asks for a
    // warning about the conflict.
    EXPECT_EQ(store.GetInt("BikeNumber"), 4);
    EXPECT_TRUE(HasLineMentioning(capture, LogLevel::Warning, "\"BikeNumber\" was set to 4"));
    EXPECT_FALSE(store.HasKey("held"));  // the holder's transaction never committed
    store.Flush();
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(ErrorLines(capture).empty());

    PrefsStore reader(file_);
    const std::map<std::string, int, std::less<>> expected = {
        {"TotalCoins", 70}, {"locked3", 2}, {"BikeNumber", 4}, {"GunNumber", 5}};
    EXPECT_EQ(reader.Values(), expected);
}

TEST_F(PrefsStoreFile, FramesNeverWaitOnAWriteLockAndTheChangesLandOnceItGoes) {
    MakeStore(file_, {{"TotalCoins", 70}});
    LogCapture capture;
    PrefsStore store(file_);
    // Takes the write lock only, and the child gives it up by itself after two seconds.
    LockHolder holder(file_, {"BEGIN IMMEDIATE"}, std::chrono::seconds(2));

    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 120; ++frame) {
        store.SetInt("TotalCoins", 70 + frame);
        store.SetInt("frame", frame);
        store.CommitInBackground();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Waiting out the lock even once per frame would take far longer than this.
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
    {
        RawDatabase raw(file_);  // a reader is not blocked by the lock
        EXPECT_EQ(raw.Describe("frame"), "absent");
    }

    // Waits for the lock to go, so the flush has no reason to fail and must write everything that
    // piled up.
    holder.WaitForEnd();
    store.Flush();
    RawDatabase raw(file_);
    EXPECT_EQ(raw.Describe("frame"), "integer 119");
    // The last frame is number 119, and 70 + 119 = 189; the values in between need not have
    // reached the file.
    EXPECT_EQ(raw.Describe("TotalCoins"), "integer 189");
    EXPECT_EQ(ErrorLines(capture).size(), 1u);  // the failed write, said once
    EXPECT_TRUE(HasLineMentioning(capture, LogLevel::Info, "works again"));
}

TEST_F(PrefsStoreFile, SecondCopyOnTheSameFolderIsToldTheStoreIsShared) {
    // A child process is a copy as well. It is forked before this process starts any thread
    // (a child of a process with threads may not start threads of its own everywhere, e.g. under
    // the thread sanitizer), and opens its copy once told that the first one is open.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[1]);
        char go = 0;
        // A result of 1 needs a byte from the parent. If the parent gave up early, the read
        // returns 0 and the child reports failure.
        const bool told = read(ready[0], &go, 1) == 1;
        LogCapture childCapture;
        const PrefsStore other(file_);
        // A failed expectation in the child would not reach the parent's results, so the verdict
        // travels as the exit code.
        _exit(told && HasLineMentioning(childCapture, LogLevel::Warning, "another copy") ? 0 : 1);
    }
    close(ready[0]);
    PrefsStore first(file_);
    {
        LogCapture capture;
        // This copy lives in the same process as the first one, so the check must work there as
        // well as between processes.
        PrefsStore second(file_);
        EXPECT_TRUE(HasLineMentioning(capture, LogLevel::Warning,
                                      "another copy of the game is running on " + file_.string()));
    }
    // Starts only now, so it holds what this process logs while the child opens its copy, not the
    // warning given to `second`.
    LogCapture capture;
    EXPECT_EQ(write(ready[1], "g", 1), 1);
    close(ready[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(HasLineMentioning(capture, LogLevel::Warning,
                                   "another copy"));  // the first copy is not disturbed
}

TEST_F(PrefsStoreFile, TwoCopiesStartingTogetherOnAnEmptyFolderBothKeepTheirWrites) {
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Each trial starts without the folder, so both copies race to create it, the file and the
        // table.
        fs::remove_all(file_.parent_path());
        std::array<int, 2> start{};
        ASSERT_EQ(pipe(start.data()), 0);
        std::array<pid_t, 2> copies{};
        for (int copy = 0; copy < 2; ++copy) {
            copies[copy] = fork();
            ASSERT_GE(copies[copy], 0);
            if (copies[copy] == 0) {
                // Each child closes its own copy of the write end, otherwise its read would never
                // reach end of file.
                close(start[1]);
                char go = 0;
                if (read(start[0], &go, 1) != 0) _exit(2);  // both start when the pipe closes
                LogCapture capture;
                {
                    PrefsStore store(file_);
                    // Committed by the destructor at the end of this scope. It has to happen
                    // before the errors are counted, and _exit would skip it.
                    store.SetInt("copy" + std::to_string(copy), copy + 1);
                }
                _exit(ErrorLines(capture).empty() ? 0 : 1);
            }
        }
        close(start[0]);
        // Both children exist by now, and this closes the last write end, which lets them go at
        // the same moment.
        close(start[1]);
        for (const pid_t copy : copies) {
            int status = 0;
            waitpid(copy, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy logged an error";
        }
        // A copy that finds the file half set up by the other must not take it for a damaged one.
        EXPECT_TRUE(AsideFiles().empty());
        PrefsStore store(file_);
        EXPECT_EQ(store.GetInt("copy0"), 1);
        EXPECT_EQ(store.GetInt("copy1"), 2);
    }
}

// What a child process saw of a store it opened: its keys, its log lines, and whether the file
// took a write afterwards.
struct ChildView {
    std::map<std::string, int, std::less<>> values;
    std::vector<LogLine> lines;
};

// Opens `file` in a child process running as `uid` (unchanged when negative), writes a key and
// flushes, and reports what it saw.
ChildView OpenInChild(const fs::path& file, int uid) {
    std::array<int, 2> report{};
    EXPECT_EQ(pipe(report.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // The group has to change first: once the user id is given up, the process no longer has
        // the right to change it.
        if (uid >= 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(3);
        std::string text;
        {
            LogCapture capture;
            PrefsStore store(file);
            for (const auto& [key, value] : store.Values()) {
                text += "value " + key + " " + std::to_string(value) + "\n";
            }
            store.SetInt("TotalCoins", 999);
            // Runs before the log is collected, so messages about a failed save are part of the
            // report.
            store.Flush();
            for (const LogLine& line : capture.lines()) {
                text += std::string(LogLevelName(line.level)) + " " + line.text + "\n";
            }
        }
        const bool sent =
            write(report[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(sent ? 0 : 1);
    }
    close(report[1]);
    std::string text;
    std::array<char, 4096> chunk{};
    // Reads to the end before waiting for the child, because a child blocked on a full pipe would
    // never exit.
    for (ssize_t n; (n = read(report[0], chunk.data(), chunk.size())) > 0;)
        text.append(chunk.data(), n);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ChildView view;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (kind == "value") {
            // The number follows the last space, so keys may contain spaces: "a b 5" splits into
            // "a b" and 5.
            const std::size_t space = rest.rfind(' ');
            view.values[rest.substr(0, space)] = std::stoi(rest.substr(space + 1));
        } else {
            view.lines.push_back({kind == "error"     ? LogLevel::Error
                                  : kind == "warning" ? LogLevel::Warning
                                                      : LogLevel::Info,
                                  rest});
        }
    }
    return view;
}

struct UnwritableStore {
    const char* name;
    // Makes the store unwritable for `uid`; false when this user cannot arrange it.
    bool (*make)(const fs::path& file, int uid);
    // What the log must offer as the fix.
    const char* fix;
};

constexpr int kNobody = 65534;

bool MakeFileReadOnly(const fs::path& file, int uid) {
    // As root, the folder and file are handed to the other user first, so that the file mode alone
    // is what prevents writing.
    if (uid >= 0 &&
        (chown(file.parent_path().c_str(), uid, uid) != 0 || chown(file.c_str(), uid, uid) != 0))
        return false;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return true;
}

bool MakeFolderReadOnly(const fs::path& file, int uid) {
    const fs::path folder = file.parent_path();
    if (uid >= 0 && (chown(folder.c_str(), uid, uid) != 0 || chown(file.c_str(), uid, uid) != 0))
        return false;
    // The file itself stays writable, but SQLite cannot create its companion files in a folder
    // without write permission.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    return true;
}

// The file stays with its creator (root, after a run with sudo) while the player is another user.
bool MakeFileForeign(const fs::path&, int uid) {
    // Nothing needs changing when the test runs as root, since the file already belongs to root.
    // Any other user cannot set this up.
    return uid >= 0;
}

class PrefsStoreUnwritableFile : public PrefsStoreFile,
                                 public ::testing::WithParamInterface<UnwritableStore> {};

TEST_P(PrefsStoreUnwritableFile, IsLoadedWithoutSavingNeverMovedAsideAndTheFixIsLogged) {
    const std::map<std::string, int, std::less<>> stored = {{"TotalCoins", 70}, {"locked4", 2}};
    MakeStore(file_, stored);
    // File modes do not stop root: the store is then opened by an ordinary user.
    const int uid = geteuid() == 0 ? kNobody : -1;
    // mkdtemp creates the folder for its owner only, so the other user must be let through to
    // reach the file.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file_.parent_path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    if (!GetParam().make(file_, uid)) GTEST_SKIP() << "needs root to give the file another owner";
    // Taken after the permissions are set and before the child tries to write, as the reference
    // for the last check.
    const std::string before = ReadBytes(file_);

    const ChildView view = OpenInChild(file_, uid);
    EXPECT_EQ(view.values, stored);
    bool explained = false;
    for (const LogLine& line : view.lines) {
        explained =
            explained ||
            (line.level == LogLevel::Error && line.text.find(file_.string()) != std::string::npos &&
             line.text.find("nothing this session changes will be saved") != std::string::npos &&
             line.text.find(GetParam().fix) != std::string::npos);
    }
    EXPECT_TRUE(explained) << "no error line names the file, says nothing is saved and how to fix";
    // Gives the owner write access again; without it an ordinary user could not remove the folder
    // in TearDown.
    fs::permissions(file_.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(ReadBytes(file_), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsStoreUnwritableFile,
    ::testing::Values(UnwritableStore{"ReadOnlyFile", MakeFileReadOnly, "fix: chmod u+w"},
                      UnwritableStore{"ReadOnlyFolder", MakeFolderReadOnly, "fix: chmod u+w"},
                      UnwritableStore{"AnotherUsersFile", MakeFileForeign, "fix: sudo chown -R"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreFile, FailedFlushIsReportedOnceAndRetried) {
    PrefsStore store(file_);
    LogCapture capture;
    {
        RawDatabase holder(file_);
        // Blocks writers but not readers. The holder stays open through both flushes below, so
        // each of them fails.
        holder.Execute("BEGIN IMMEDIATE");
        store.SetInt("a", 1);
        store.Flush();
        store.SetInt("b", 2);
        store.Flush();
        EXPECT_EQ(ErrorLines(capture).size(), 1u);
        EXPECT_TRUE(HasErrorMentioning(capture, {file_.string()}));
        EXPECT_EQ(store.GetInt("a"), 1);
    }
    // The lock went with the holder. This flush must write both keys, including the one whose
    // failed save was not mentioned again.
    store.Flush();
    PrefsStore reader(file_);
    EXPECT_EQ(reader.GetInt("a"), 1);
    EXPECT_EQ(reader.GetInt("b"), 2);
    EXPECT_EQ(ErrorLines(capture).size(), 1u);
}

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        // No value removes the variable, while an empty string sets it to empty; the cases below
        // need both.
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDir, PrefersTheGameVariableThenXdgThenHome) {
    using Env = std::optional<std::string>;
    struct Case {
        Env game, xdg, home;
        fs::path expected;
    };
    // The game's own variable is used as it stands, while the other two get a subfolder appended.
    // An empty variable counts as unset. With none of them set the path is empty, which makes a
    // PrefsStore run in memory.
    const Case cases[] = {
        {"/games/reef", "/xdg", "/home/diver", "/games/reef"},
        {"", "/xdg", "/home/diver", "/xdg/deepreef"},
        {std::nullopt, "/xdg", "/home/diver", "/xdg/deepreef"},
        {std::nullopt, "", "/home/diver", "/home/diver/.local/share/deepreef"},
        {std::nullopt, std::nullopt, "/home/diver", "/home/diver/.local/share/deepreef"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The three objects live until the end of the iteration, so each case starts from the
        // original environment.
        ScopedEnv game("DEEPREEF_DATA_DIR", c.game);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), c.expected)
            << c.game.value_or("unset") << " " << c.xdg.value_or("unset") << " "
            << c.home.value_or("unset");
    }
}

}  // namespace
}  // namespace deepreef
