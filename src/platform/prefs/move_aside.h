// Keeps a damaged preferences file for inspection instead of deleting it.
#pragma once

#include <filesystem>
#include <system_error>

namespace deepreef {

// Renames `file` to "<file>.corrupt-<YYYYmmdd-HHMMSS>" (local time; "-1", "-2"... appended when
// that name is taken), together with its SQLite companions ("-wal", "-shm", "-journal") so that
// none of them is replayed into the fresh file. Returns the new path of `file`, or an empty path
// with `error` set.
[[nodiscard]] std::filesystem::path MoveAside(const std::filesystem::path& file,
                                              std::error_code& error);

}  // namespace deepreef
