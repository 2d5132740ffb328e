// Content files parsed once per process. Runtimes are started and stopped many times in one
// process (tests, fuzz targets, a reload of a scene), and each would otherwise check and parse
// the same files again. A file is read on every use and its tree is reused only while the text
// read is the text parsed, so a file changed on disk is parsed anew, never served stale.
// Safe to use from any thread; the trees are immutable.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/content/json_tree.h"

namespace deepreef {

// The parse of `file` (a fault in it included), or null when it cannot be read.
[[nodiscard]] std::shared_ptr<const ParsedJson> ParseContentFile(const std::filesystem::path& file);

}  // namespace deepreef
