/*
 * Collects changed keys and commits them in batches, on its own thread when kOwnThread is set and
 * otherwise inside Submit and WaitUntilWritten. Submit records the newest value in shadow_ and
 * queues the entry in pending_; CommitBatch takes the queue, writes it without the lock and puts
 * it back if the commit fails. Without a database, OpenFile has to get one first. Log lines and
 * loaded contents travel back through news_, which TakeNews collects under the same mutex_.
 */
#include "platform/prefs/store_writer.h"

#include <utility>

#include "platform/prefs/store_opening.h"

namespace deepreef {
namespace {

// How long the writer waits before it tries a held or failing file again.
constexpr std::chrono::milliseconds kRetryDelay{50};
// A frame rarely changes more keys than this; the lists grow past it only when needed.
constexpr std::size_t kBatchReserve = 64;

}  // namespace

StoreWriter::StoreWriter(std::filesystem::path file, std::unique_ptr<StoreDatabase> database)
    : file_(std::move(file)), database_(std::move(database)) {
    pending_.reserve(kBatchReserve);
    batchEntries_.reserve(kBatchReserve);
    batch_.reserve(kBatchReserve);
    if constexpr (kOwnThread) thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so that the thread cannot miss it between testing its condition and
        // going to sleep. Run then leaves without writing what is still queued, so
        // WaitUntilWritten has to come first for those changes to be saved.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StoreWriter::Submit(std::span<const Entry* const> changes) {
    if (changes.empty()) return;
    {
        const std::lock_guard lock(mutex_);
        for (const Entry* change : changes) {
            auto found = shadow_.find(change->first);
            if (found == shadow_.end()) found = shadow_.emplace(change->first, Slot{}).first;
            Slot& slot = found->second;
            slot.value = change->second;
            // An entry marked pending is already queued, so a key set to 3 and then 5 before a
            // commit is queued once and written as 5.
            if (slot.pending) continue;
            slot.pending = true;
            // Points into shadow_, so entries there must neither move nor be erased while queued.
            pending_.push_back(&*found);
        }
    }
    if constexpr (!kOwnThread) {
        std::unique_lock lock(mutex_);
        WorkInline(lock);
    }
    wake_.notify_one();
}

void StoreWriter::WorkInline(std::unique_lock<std::mutex>& lock) {
    if (stopping_) return;
    if (!database_) {
        // OpenFile locks mutex_ itself, so holding it here would deadlock.
        lock.unlock();
        const bool opened = OpenFile();
        lock.lock();
        if (!opened) return;
    }
    if (!pending_.empty()) CommitBatch(lock);
}

bool StoreWriter::WaitUntilWritten(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    if constexpr (!kOwnThread) {
        WorkInline(lock);
        return pending_.empty();
    }
    // CommitBatch empties pending_ before it writes, so without committing_ the wait could end
    // with a batch still in flight.
    return written_.wait_for(lock, bound, [this] { return pending_.empty() && !committing_; });
}

std::size_t StoreWriter::Pending() {
    const std::lock_guard lock(mutex_);
    // A key changed again during its commit counts twice: a batch of 3 with one of them queued
    // again gives 4.
    return pending_.size() + (committing_ ? batch_.size() : 0);
}

bool StoreWriter::TakeNews(News& news) {
    if (!hasNews_.load(std::memory_order_acquire)) return false;
    const std::lock_guard lock(mutex_);
    news = std::exchange(news_, {});
    // Lowered while the lock is still held, so it cannot wipe out the signal for news added after
    // the exchange.
    hasNews_.store(false, std::memory_order_release);
    return true;
}

void StoreWriter::Tell(LogLevel level, std::string text) {
    news_.lines.push_back({level, std::move(text)});
    hasNews_.store(true, std::memory_order_release);
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!database_) {
            lock.unlock();
            const bool opened = OpenFile();
            lock.lock();
            if (!opened) {
                wake_.wait_for(lock, kRetryDelay, [this] { return stopping_; });
                continue;
            }
        }
        if (pending_.empty()) {
            written_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            continue;
        }
        CommitBatch(lock);
        // The failed batch is back in pending_, so without this pause the loop would retry at
        // once. The condition ignores new changes, so Submit cannot cut the pause short.
        if (failing_) wake_.wait_for(lock, kRetryDelay, [this] { return stopping_; });
    }
    written_.notify_all();
}

// Runs without the lock; a file that is still held is tried again later.
bool StoreWriter::OpenFile() {
    StoreOpening opening = OpenStore(file_);
    const std::lock_guard lock(mutex_);
    if (!opening.database) {
        // Only the first attempt, made at start, spoke about a file that stays held.
        if (opening.retry) return false;
        for (LogLine& line : opening.lines) Tell(line.level, std::move(line.text));
        // Trying again would not help, so this ends Run and makes WorkInline return early; queued
        // changes stay in memory.
        stopping_ = true;
        return false;
    }
    for (LogLine& line : opening.lines) Tell(line.level, std::move(line.text));
    for (std::string& row : opening.contents.skippedRows) Tell(LogLevel::Error, std::move(row));
    opening.contents.skippedRows.clear();
    Tell(LogLevel::Info, "prefs: " + file_.string() + " is free again; its progress is loaded");
    // Tell has already raised hasNews_, but the lock keeps TakeNews out until stored is in place.
    news_.stored = std::move(opening.contents);
    database_ = std::move(opening.database);
    return true;
}

// Called and returns with the lock held; the file is written without it.
void StoreWriter::CommitBatch(std::unique_lock<std::mutex>& lock) {
    batchEntries_.swap(pending_);
    batch_.clear();
    for (Shadow::value_type* entry : batchEntries_) {
        // Cleared before the write so that a Submit during it queues the key again.
        entry->second.pending = false;
        // The value is copied because Submit may change the slot while the file is written without
        // the lock.
        batch_.emplace_back(&entry->first, entry->second.value);
    }
    committing_ = true;
    lock.unlock();
    const bool committed = database_->Commit(batch_);
    lock.lock();
    committing_ = false;
    if (!committed) {
        // Entries changed again meanwhile are already pending with their newer value.
        for (Shadow::value_type* entry : batchEntries_) {
            if (entry->second.pending) continue;
            entry->second.pending = true;
            pending_.push_back(entry);
        }
        // Only the first failure in a row is told; later ones stay quiet until a commit succeeds
        // and resets failing_.
        if (!failing_) {
            Tell(LogLevel::Error, "prefs: cannot write " + file_.string() + " (" +
                                      database_->LastError() +
                                      "); the changes are kept in memory and written later");
        }
        failing_ = true;
    } else {
        commits_.fetch_add(1, std::memory_order_release);
        if (failing_) {
            Tell(LogLevel::Info, "prefs: writing " + file_.string() + " works again");
            failing_ = false;
        }
    }
    batchEntries_.clear();
}

}  // namespace deepreef
