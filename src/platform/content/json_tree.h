// JSON text as a tree of values, for the content module's own files (the loaders and the
// settings): the tree's type stays out of every header outside this module. The text is checked
// and built in one pass (json_text_check.h tells what is checked).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace deepreef {

struct ParsedJson {
    // CheckJsonText's fault: empty when the text is well-formed.
    std::string fault;
    // The values; null on a fault, and when well-formed text holds what a tree cannot (bytes
    // that are not UTF-8, half a surrogate pair). Immutable, so runtimes may share it.
    std::shared_ptr<const nlohmann::json> tree;
};

[[nodiscard]] ParsedJson ParseJsonText(std::string_view text);

}  // namespace deepreef
