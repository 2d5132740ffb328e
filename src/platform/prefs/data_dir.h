// Where the game keeps its files (preferences, analytics, log).
#pragma once

#include <filesystem>

namespace deepreef {

// $DEEPREEF_DATA_DIR if set and non-empty, else $XDG_DATA_HOME/deepreef, else
// $HOME/.local/share/deepreef. Empty when none of them is set.
std::filesystem::path DefaultDataDir();

}  // namespace deepreef
