// One SQLite connection to a preferences file: opening it for writing or for reading only,
// checking that it is a store, loading its rows, committing changed keys in one transaction.
// Used by one thread at a time; says nothing in the log itself, it hands back what went wrong.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace deepreef {

using PrefsValueMap = std::map<std::string, int, std::less<>>;

// What stopped a file from being opened as a store.
enum class StoreFault {
    None,
    // The file is damaged, foreign or not a file at all: it should be moved aside.
    Damaged,
    // Another process holds the file; trying again later may work.
    Busy,
    // The file, or the folder it lives in, cannot be written by this process.
    NotWritable,
    // Anything else (disk full, out of memory, input/output error): not the file's fault.
    Other,
};

struct StoreOpenFailure {
    StoreFault fault = StoreFault::None;
    std::string reason;
};

// What a store file holds: the rows the store can use, and a note for each row it cannot (text,
// fractions, values beyond 32 bits), which stays in the file untouched.
struct StoreContents {
    PrefsValueMap values;
    std::vector<std::string> skippedRows;
};

// A key and the value to write for it.
using StoreChange = std::pair<const std::string*, int>;

class StoreDatabase {
public:
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Opens `file` for writing (creating it and its table when missing; safe against another
    // process creating them at the same moment), checks it and loads it into `contents`. Null with
    // `failure` set when it cannot be used.
    static std::unique_ptr<StoreDatabase> OpenForWriting(const std::filesystem::path& file,
                                                         StoreContents& contents,
                                                         StoreOpenFailure& failure);
    // Opens an existing `file` without ever writing to it, not even its journal, checks it and
    // loads it into `contents`. The connection is closed again: nothing more can be done with it.
    static bool LoadReadOnly(const std::filesystem::path& file, StoreContents& contents,
                             StoreOpenFailure& failure);

    // Writes `changes` in one transaction; on failure rolls back, keeps the reason and tells
    // whether the cause is another process holding the file.
    bool Commit(std::span<const StoreChange> changes);
    const std::string& LastError() const { return lastError_; }
    bool LastErrorWasBusy() const { return lastErrorBusy_; }

private:
    class Connection;
    explicit StoreDatabase(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
    std::string lastError_;
    bool lastErrorBusy_ = false;
};

}  // namespace deepreef
