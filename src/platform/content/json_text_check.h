// Checks JSON text before a tree is built from it: the syntax (a fault names its line and column),
// a key given twice in one object (which a tree would silently reduce to its last value), and a
// nesting depth the loaders can walk without exhausting the stack. One pass, no tree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/scene/tree_walk.h"

namespace deepreef {

// Room for objects nested as deep as a scene may nest them (each level of objects is two of JSON:
// an object in a "children" list, under the file's own few), shallow enough for a recursive walk
// of the tree.
inline constexpr std::size_t kMaxJsonDepth = 2 * static_cast<std::size_t>(kMaxObjectDepth) + 8;

// Empty when the text is well-formed; else "line L, column C: what is wrong" (both from 1,
// columns counted in bytes).
[[nodiscard]] std::string CheckJsonText(std::string_view text);

}  // namespace deepreef
