/*
 * Turns a path into a StoreOpening: a database open for writing where possible, otherwise whatever
 * contents could be read, a retry flag and the log lines that explain the outcome. OpenStore makes
 * the folder, checks that it can be written, tries StoreDatabase::OpenForWriting and then chooses
 * by the StoreFault that comes back. A busy file is read and marked for retry, an unwritable one
 * is read without saving, and a damaged one is moved aside before a second and last attempt.
 */
#include "platform/prefs/store_opening.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/prefs/move_aside.h"

namespace deepreef {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> kCompanionSuffixes = {"-wal", "-shm"};

// Looks at the path itself without following a link, so a dangling link counts as occupied. A path
// that cannot be examined reads as not occupied.
bool Occupied(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::string UserName(uid_t uid) {
    if (const passwd* entry = getpwuid(uid); entry != nullptr) return entry->pw_name;
    return std::to_string(uid);
}

std::string ModeText(mode_t mode) {
    std::array<char, 8> text{};
    // The mask drops the file type bits and leaves at most four octal digits: 0100444 becomes
    // "0444".
    std::snprintf(text.data(), text.size(), "%04o", static_cast<unsigned>(mode & 07777));
    return text.data();
}

// Why this process may not write `path`, with the command that fixes it; empty when it may.
std::string WriteBlocker(const fs::path& path) {
    if (access(path.c_str(), W_OK) == 0) return {};
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return path.string() + " cannot be examined";
    const uid_t self = geteuid();
    if (info.st_uid != self) {
        // For a file the command names its folder, so that -R also covers the companion files
        // beside it.
        const fs::path folder = fs::is_directory(path) ? path : path.parent_path();
        return path.string() + " belongs to " + UserName(info.st_uid) + " (fix: sudo chown -R " +
               UserName(self) + " " + folder.string() + ")";
    }
    return path.string() + " has mode " + ModeText(info.st_mode) + " (fix: chmod u+w " +
           path.string() + ")";
}

// The first reason found why `file` cannot be written: the file, a companion file SQLite
// keeps beside it, then the folder.
std::string WhyNotWritable(const fs::path& file, const std::string& sqliteReason) {
    for (std::string_view suffix :
         {std::string_view(), kCompanionSuffixes[0], kCompanionSuffixes[1]}) {
        fs::path path = file;
        path += suffix;
        // A missing path fails the access test too, so without this check an absent companion
        // would get the blame.
        if (!Occupied(path)) continue;
        if (std::string blocker = WriteBlocker(path); !blocker.empty()) return blocker;
    }
    if (std::string blocker = WriteBlocker(file.parent_path()); !blocker.empty()) return blocker;
    return sqliteReason;
}

void Say(StoreOpening& opening, LogLevel level, std::string text) {
    opening.lines.push_back({level, std::move(text)});
}

// The file could not be opened for writing; read what it holds.
void LoadWithoutSaving(const fs::path& file, const std::string& why, StoreOpening& opening) {
    StoreOpenFailure failure;
    if (StoreDatabase::LoadReadOnly(file, opening.contents, failure)) {
        opening.loaded = true;
        Say(opening, LogLevel::Error,
            "prefs: cannot save to " + file.string() + ": " + why +
                "; the stored progress is loaded, but nothing this session changes will be saved");
        return;
    }
    opening.retry = failure.fault == StoreFault::Busy;
    Say(opening, LogLevel::Error,
        "prefs: cannot use " + file.string() + ": " + why + ", and reading it failed too (" +
            failure.reason + "); running memory-only, nothing will be saved");
}

StoreOpening Unreadable(const fs::path& file, const StoreOpenFailure& failure) {
    StoreOpening opening;
    // Busy and Other can pass with time, as a full disk may. The remaining faults leave retry
    // false, and StoreWriter::OpenFile stops for good on them.
    opening.retry = failure.fault == StoreFault::Busy || failure.fault == StoreFault::Other;
    Say(opening, LogLevel::Error,
        "prefs: cannot use " + file.string() + " (" + failure.reason +
            "); running memory-only, nothing will be saved");
    return opening;
}

// Another process holds the file: show what it holds if it can be read, and keep trying.
StoreOpening Held(const fs::path& file, const StoreOpenFailure& failure) {
    StoreOpening opening;
    // Set whether or not the read below works: reading gives the contents, but a database to write
    // to still has to be opened later.
    opening.retry = true;
    StoreOpenFailure readFailure;
    opening.loaded = StoreDatabase::LoadReadOnly(file, opening.contents, readFailure);
    Say(opening, LogLevel::Warning,
        "prefs: " + file.string() + " is held by another process (" + failure.reason + "); " +
            (opening.loaded ? "its progress is loaded, " : "its progress loads once it is free, ") +
            "changes are kept in memory and saved once it is free");
    return opening;
}

bool CreateFolderOf(const fs::path& file, StoreOpening& opening) {
    const fs::path folder = file.parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories returns false for a folder that already exists, so the error code
    // decides.
    if (!error) return true;
    Say(opening, LogLevel::Error,
        "prefs: cannot create the folder " + folder.string() + " (" + error.message() +
            "); running memory-only, nothing will be saved");
    return false;
}

}  // namespace

StoreOpening OpenStore(const fs::path& file) {
    StoreOpening opening;
    if (!CreateFolderOf(file, opening)) return opening;
    const bool exists = Occupied(file);
    if (exists && fs::is_regular_file(file)) {
        // SQLite creates its journal files beside the database, so a writable file in a blocked
        // folder could open and then fail at its first write. Testing the folder first sends it
        // straight to reading.
        if (const std::string blocker = WriteBlocker(file.parent_path()); !blocker.empty()) {
            LoadWithoutSaving(file, blocker, opening);
            return opening;
        }
    }
    StoreOpenFailure failure;
    // A folder or a dangling link takes the damaged path without SQLite being asked to open it.
    if (exists && !fs::is_regular_file(file)) {
        failure = {StoreFault::Damaged, "not a file"};
    } else {
        opening.database = StoreDatabase::OpenForWriting(file, opening.contents, failure);
    }
    if (opening.database) {
        opening.loaded = true;
        return opening;
    }
    switch (failure.fault) {
        // OpenForWriting sets a fault whenever it returns null, so None is listed only to complete
        // the switch.
        case StoreFault::None:
        case StoreFault::Damaged:
            break;
        case StoreFault::Busy:
            return Held(file, failure);
        case StoreFault::NotWritable:
            // Reading needs a file; where none could be created, Unreadable reports the blocker
            // instead.
            if (Occupied(file)) {
                LoadWithoutSaving(file, WhyNotWritable(file, failure.reason), opening);
                return opening;
            }
            return Unreadable(file, {failure.fault, WhyNotWritable(file, failure.reason)});
        case StoreFault::Other:
            return Unreadable(file, failure);
    }
    // Damaged: kept for inspection under another name, and a fresh store takes its place.
    std::error_code error;
    const fs::path aside = MoveAside(file, error);
    if (aside.empty()) {
        Say(opening, LogLevel::Error,
            "prefs: " + file.string() + " is not a usable store (" + failure.reason +
                ") and cannot be moved aside (" + error.message() +
                "); running memory-only, nothing will be saved");
        return opening;
    }
    Say(opening, LogLevel::Error,
        "prefs: " + file.string() + " is not a usable store (" + failure.reason +
            "); moved it to " + aside.string() + " and started empty");
    // A failed open leaves contents untouched, so it is still empty here. A second damaged result
    // is not moved aside again, which keeps this from looping.
    opening.database = StoreDatabase::OpenForWriting(file, opening.contents, failure);
    if (opening.database) {
        opening.loaded = true;
        return opening;
    }
    StoreOpening fresh = Unreadable(file, failure);
    // Unreadable builds a new result, so the line about the move is carried over and put first;
    // otherwise the log would not tell where the old file went.
    fresh.lines.insert(fresh.lines.begin(), opening.lines.begin(), opening.lines.end());
    return fresh;
}

}  // namespace deepreef
