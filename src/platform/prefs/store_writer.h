// The preferences store's writer thread: it commits the changes the game hands it, so that no
// frame ever waits on the file. A file another process holds is tried again every few tens of
// milliseconds, opening it first when it could not be opened at start; the changes wait in the
// writer's own copy meanwhile. What the thread has to say (log lines, the stored progress once
// a held file could be read) waits for the game's thread to take it. A browser page has no
// threads: there the writer does the same work on the caller's thread, when changes are handed
// to it (the page's file lives in memory, so nothing waits on a disk).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/store_database.h"

namespace deepreef {

class StoreWriter {
public:
    using Entry = PrefsValueMap::value_type;

    // What the thread had to say since it was last asked.
    struct News {
        std::vector<LogLine> lines;
        // The file's contents, when the thread opened a file that was held at start.
        std::optional<StoreContents> stored;
    };

    // Commits through `database`; when it is null, opens `file` first, trying until it can.
    StoreWriter(std::filesystem::path file, std::unique_ptr<StoreDatabase> database);
    // Stops the thread; changes not yet written by then stay unwritten (Pending says how many).
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Takes the current value of each entry; never waits for the file. Allocates only for a key
    // the writer has not seen before.
    void Submit(std::span<const Entry* const> changes);
    // Waits until every change submitted so far is in the file, or `bound` has passed; true
    // when they all are.
    bool WaitUntilWritten(std::chrono::milliseconds bound);
    // Keys submitted and not yet in the file.
    [[nodiscard]] std::size_t Pending();
    // Moves what the thread had to say into `news`; false, without locking, when it had nothing.
    bool TakeNews(News& news);
    // Batches committed so far.
    [[nodiscard]] std::uint64_t Commits() const { return commits_.load(std::memory_order_acquire); }

private:
    struct Slot {
        int value = 0;
        bool pending = false;
    };
    using Shadow = std::map<std::string, Slot, std::less<>>;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kOwnThread = false;
#else
    static constexpr bool kOwnThread = true;
#endif

    void Run();
    // One pass of the thread's work, on the caller's thread; the lock is held.
    void WorkInline(std::unique_lock<std::mutex>& lock);
    bool OpenFile();
    void CommitBatch(std::unique_lock<std::mutex>& lock);
    void Tell(LogLevel level, std::string text);

    const std::filesystem::path file_;
    std::unique_ptr<StoreDatabase> database_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    // The latest submitted value of every key, and the keys still to write; map nodes never
    // move, so pointers to them stay valid.
    Shadow shadow_;
    std::vector<Shadow::value_type*> pending_;
    bool committing_ = false;
    bool stopping_ = false;
    bool failing_ = false;
    News news_;
    std::atomic<bool> hasNews_ = false;

    // The batch being written, used by the thread alone.
    std::vector<Shadow::value_type*> batchEntries_;
    std::vector<StoreChange> batch_;

    std::atomic<std::uint64_t> commits_ = 0;
    std::thread thread_;
};

}  // namespace deepreef
