// Numbers in script commands: parsing, and the checks commands make of their arguments.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

// A whole finite number, nothing around it.
[[nodiscard]] bool ParseNumber(std::string_view text, double& value);
// A number that the command's check already accepted when the script was read (0 if it is not
// one after all).
[[nodiscard]] double CheckedNumber(std::string_view text);
// The first of args[first .. first + count) that is not a number, as a message ("" when all are).
[[nodiscard]] std::string NumberProblem(const std::vector<std::string>& args, std::size_t first,
                                        std::size_t count);

}  // namespace deepreef
