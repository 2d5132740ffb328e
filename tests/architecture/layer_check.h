// The layer checker: reads the quoted includes of a source tree and reports every one that does
// not go down the layer order written in a layers file.
//
// The layers file lists one module a line, bottom up, each followed by the modules it uses
// directly ("platform/scene: platform/reflect platform/log"); `#` starts a comment. A used module
// must be listed on an earlier line. A module is a folder relative to the source root; the module
// `main` holds the files directly in the root. A file belongs to the module whose folder is the
// longest prefix of its path, so `platform/render/gl/x.cpp` belongs to `platform/render`.
//
// A file may include headers of its own module and of every module its module uses, directly or
// through the modules those use. Only `#include "..."` lines count, with paths relative to the
// source root; angle-bracket includes are the libraries' business and are not checked.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace deepreef::layers {

// The command `layer_check LAYERS_FILE SRC_ROOT`, with `args` holding the two operands.
//
// Writes each fault to `err` as "src/dir/file.cpp:LINE: ...", with paths relative to the source
// root's parent so that an editor can jump to them, then the module graph to `out`: one line a
// module, bottom up, naming the modules its files actually include, and a last line saying
// whether the tree is clean or how many faults it has.
//
// Returns 0 for a clean tree, 1 when there are faults, 2 for a bad command line or a layers file
// that cannot be read or is itself wrong (those errors name "LAYERS_FILE:LINE").
int RunLayerCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace deepreef::layers
