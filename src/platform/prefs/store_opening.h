// Opening a preferences file, whatever state it is in. Tells a file that is damaged (moved aside,
// never deleted) from one that merely cannot be written (read-only, another user's, a read-only
// folder: loaded without writing) and from one another process holds (tried again later). Says
// nothing in the log itself: the caller logs the lines it hands back, on its own thread.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/store_database.h"

namespace deepreef {

struct StoreOpening {
    // Null when nothing can be written now.
    std::unique_ptr<StoreDatabase> database;
    // What the file holds; `loaded` is false when it could not be read.
    StoreContents contents;
    bool loaded = false;
    // Another process holds the file, or the system failed for now: try again later.
    bool retry = false;
    std::vector<LogLine> lines;
};

// Creates the folder and the file when missing.
[[nodiscard]] StoreOpening OpenStore(const std::filesystem::path& file);

}  // namespace deepreef
