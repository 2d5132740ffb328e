// Persistent integer key-value store. Reads and writes are served from memory; Flush commits the
// keys changed since the previous flush to a SQLite file in one transaction. The runtime flushes
// at the end of every frame, at quit and when the app goes to the background.
//
// Opening never fails: a file that cannot be opened or is not a valid store is moved aside to
// "<file>.corrupt-<YYYYmmdd-HHMMSS>" (never deleted), an error is logged, and the store starts
// empty on a fresh file. If no file can be used at all the store runs memory-only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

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
    [[nodiscard]] bool HasKey(std::string_view key) const;
    // Visible to the next read at once; reaches the file at the next Flush.
    void SetInt(std::string_view key, int value);

    // Commits every key changed since the last flush in one transaction; no I/O when nothing
    // changed. A failed commit is logged and retried by the next flush.
    void Flush();

    // Every key with its value, for run reports.
    const ValueMap& Values() const { return values_; }
    // The file in use; empty when the store runs memory-only.
    const std::filesystem::path& File() const { return file_; }
    // How many flushes have committed changes to the file: a platform that keeps the file in
    // memory (the browser) copies it to lasting storage after each.
    std::uint64_t Commits() const { return commits_; }

private:
    class Database;
    using Entry = ValueMap::value_type;

    void MarkDirty(const Entry& entry);
    void CompactDirty();

    std::filesystem::path file_;
    std::unique_ptr<Database> database_;
    ValueMap values_;
    // Entries changed since the last successful flush; map nodes never move, so pointers to
    // them stay valid. May hold duplicates between compactions.
    std::vector<const Entry*> dirty_;
    bool flushFailing_ = false;
    std::uint64_t commits_ = 0;
};

}  // namespace deepreef
