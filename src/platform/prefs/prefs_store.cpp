/*
 * Keeps integer preferences in memory and hands changes to a background writer. SetInt updates
 * values_ and notes a pointer to the changed entry in dirty_; CommitInBackground submits that list
 * and empties it. If the file cannot be opened at first but may be retried, the store works from
 * memory and remembers which keys were set, until TakeNews brings the stored values and
 * MergeStored folds them in. Without a writer, changes last only for the session. Because dirty_
 * points into values_, adding a key must not move existing entries.
 */
#include "platform/prefs/prefs_store.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/log/log.h"
#include "platform/prefs/instance_lock.h"
#include "platform/prefs/store_opening.h"
#include "platform/prefs/store_writer.h"

namespace deepreef {
namespace {

namespace fs = std::filesystem;

// A frame rarely changes more keys than this; the dirty list grows past it only when needed.
constexpr std::size_t kDirtyReserve = 64;
// How long a flush waits for the file: long enough for a commit, short enough not to hang a
// quit on a file another process keeps holding.
constexpr std::chrono::milliseconds kFlushWait{1000};

void Say(const std::vector<LogLine>& lines) {
    for (const LogLine& line : lines) Log::Write(line.level, line.text);
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) {
    dirty_.reserve(kDirtyReserve);
    if (file.empty()) return;
    StoreOpening opening = OpenStore(file);
    Say(opening.lines);
    for (const std::string& row : opening.contents.skippedRows) Log::Error(row);
    if (opening.loaded) values_ = std::move(opening.contents.values);
    // No database and no retry means no writer is made, though values already loaded can still be
    // read.
    if (!opening.database && !opening.retry) return;
    waitingForStored_ = !opening.database;
    instanceLock_ = std::make_unique<InstanceLock>(file.parent_path());
    if (instanceLock_->Shared()) {
        Log::Warning("prefs: another copy of the game is running on " + file.string() +
                     "; the two share the store, and the last value written to a key wins");
    }
    writer_ = std::make_unique<StoreWriter>(file, std::move(opening.database));
    // Moved last, since the lock, the warning and the writer all need the path first.
    file_ = std::move(file);
}

PrefsStore::~PrefsStore() {
    Flush();
    if (!writer_) return;
    // Read while the writer still exists; what Flush could not get written in its limited wait is
    // reported below.
    const std::size_t unwritten = writer_->Pending();
    TakeNews();
    writer_.reset();
    if (unwritten > 0) {
        Log::Error("prefs: " + std::to_string(unwritten) +
                   " changed keys could not be written to " + file_.string() + " before quitting");
    }
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

int PrefsStore::GetIntInRange(std::string_view key, int lo, int hi, int fallback) const {
    const int value = GetInt(key, fallback);
    if (value >= lo && value <= hi) return value;
    // Logs once for each bad value of a key: repeated reads of the same one stay quiet, and a
    // different bad value is logged again.
    const auto reported = reportedOutOfRange_.find(key);
    if (reported == reportedOutOfRange_.end() || reported->second != value) {
        reportedOutOfRange_.insert_or_assign(std::string(key), value);
        Log::Error("stored \"" + std::string(key) + "\" is " + std::to_string(value) +
                   ", outside " + std::to_string(lo) + "-" + std::to_string(hi) + "; read as " +
                   std::to_string(fallback) + " (the stored value is kept until it is rewritten)");
    }
    return fallback;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::SetInt(std::string_view key, int value) {
    // Noted even when the value turns out unchanged below, because the stored one, not read yet,
    // may differ and must not replace it.
    if (waitingForStored_ && writtenWhileHeld_.find(key) == writtenWhileHeld_.end()) {
        writtenWhileHeld_.emplace(key);
    }
    const auto found = values_.find(key);
    if (found == values_.end()) {
        MarkDirty(*values_.emplace(std::string(key), value).first);
        return;
    }
    if (found->second == value) return;
    found->second = value;
    MarkDirty(*found);
}

std::uint64_t PrefsStore::Commits() const {
    return writer_ ? writer_->Commits() : 0;
}

void PrefsStore::CommitInBackground() {
    if (writer_) {
        TakeNews();
        CompactDirty();
        writer_->Submit(dirty_);
    }
    // Emptied without a writer too, so the list does not build up over the session.
    dirty_.clear();
}

void PrefsStore::Flush() {
    CommitInBackground();
    if (!writer_) return;
    writer_->WaitUntilWritten(kFlushWait);
    TakeNews();
}

void PrefsStore::TakeNews() {
    StoreWriter::News news;
    if (!writer_->TakeNews(news)) return;
    Say(news.lines);
    if (news.stored) MergeStored(std::move(news.stored->values));
}

// Keys this session wrote while the file was held keep their new values, which the writer is
// about to store; every other key takes the stored value.
void PrefsStore::MergeStored(ValueMap stored) {
    for (auto& [key, value] : stored) {
        const auto [entry, inserted] = values_.try_emplace(key, value);
        if (inserted || entry->second == value) continue;
        if (writtenWhileHeld_.find(key) == writtenWhileHeld_.end()) {
            // Not marked dirty, since this value came from the file. A key set to 5 in this
            // session with 3 stored takes the path below instead and stays 5.
            entry->second = value;
            continue;
        }
        Log::Warning("prefs: \"" + key + "\" was set to " + std::to_string(entry->second) +
                     " before the stored value " + std::to_string(value) +
                     " could be read; keeping " + std::to_string(entry->second));
    }
    waitingForStored_ = false;
    writtenWhileHeld_.clear();
}

void PrefsStore::MarkDirty(const Entry& entry) {
    // Repeats are dropped before the list may grow, so one key changed over and over does not
    // enlarge it.
    if (dirty_.size() == dirty_.capacity()) CompactDirty();
    dirty_.push_back(&entry);
}

void PrefsStore::CompactDirty() {
    // unique removes only neighbouring repeats, hence the sort by address. Losing the order of
    // changes is harmless, as each entry holds just its latest value.
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
}

}  // namespace deepreef
