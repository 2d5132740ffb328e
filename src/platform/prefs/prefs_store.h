// Persistent integer key-value store. Reads and writes are served from memory; at the end of
// every frame the changed keys go to a writer thread that commits them to a SQLite file in one
// transaction, so a frame never waits on the file. Flush (at quit, when the app goes to the
// background) waits, for a bounded time, until they are in the file.
//
// Opening never fails and never loses what the file holds:
// - a damaged or foreign file is moved aside to "<file>.corrupt-<YYYYmmdd-HHMMSS>" (never
//   deleted), an error is logged, and the store starts empty on a fresh file;
// - a file that cannot be written (read-only, another user's, in a read-only folder) is loaded
//   as it is; the log says why nothing will be saved and how to fix it;
// - a file another process holds is loaded as soon as it can be read; the changes wait in
//   memory and are written once it is free;
// - a second copy of the game on the same folder is told in the log that the store is shared.
// If no file can be used at all the store runs memory-only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

class InstanceLock;
class StoreWriter;

class PrefsStore {
public:
    using ValueMap = std::map<std::string, int, std::less<>>;

    // An empty path keeps the store in memory only. Creates the folder and file when missing.
    explicit PrefsStore(std::filesystem::path file);
    // Flushes what is still pending.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Keys are case-sensitive. An absent key reads as `fallback`.
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    // A read of a key whose values must lie in [lo, hi]: a stored value outside reads as
    // `fallback` and stays in the store as it is. The first such read of each key and value logs
    // an error; repeated reads of it (a label refreshed every frame) do not.
    [[nodiscard]] int GetIntInRange(std::string_view key, int lo, int hi, int fallback) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;
    // Visible to the next read at once; reaches the file after the next commit.
    void SetInt(std::string_view key, int value);

    // Hands every key changed since the last commit to the writer thread and takes in what the
    // thread has to report: its log lines, and the stored progress of a file that was held at
    // start (keys this session has written keep their new values). Never waits on the file.
    void CommitInBackground();
    // Commits as above, then waits until the changes are in the file, at most a second. A
    // commit that fails is logged once and tried again in the background.
    void Flush();

    // Every key with its value, for run reports.
    const ValueMap& Values() const { return values_; }
    // The file changes are written to (once it is free, when another process holds it); empty
    // when nothing will be saved.
    const std::filesystem::path& File() const { return file_; }
    // How many batches of changes have been committed to the file: a platform that keeps the
    // file in memory (the browser) copies it to lasting storage after each.
    [[nodiscard]] std::uint64_t Commits() const;

private:
    using Entry = ValueMap::value_type;

    void MarkDirty(const Entry& entry);
    void CompactDirty();
    void TakeNews();
    void MergeStored(ValueMap stored);

    std::filesystem::path file_;
    std::unique_ptr<InstanceLock> instanceLock_;
    std::unique_ptr<StoreWriter> writer_;
    ValueMap values_;
    // Entries changed since the last commit; map nodes never move, so pointers to them stay
    // valid. May hold duplicates between compactions.
    std::vector<const Entry*> dirty_;
    // The out-of-range value last reported for each key, so that each is reported once.
    mutable ValueMap reportedOutOfRange_;
    // While a held file has not been read yet: the keys this session wrote meanwhile.
    bool waitingForStored_ = false;
    std::set<std::string, std::less<>> writtenWhileHeld_;
};

}  // namespace deepreef
