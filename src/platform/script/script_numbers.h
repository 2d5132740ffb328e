// Numbers in script commands: parsing, the ranges commands accept, and the checks commands make
// of their arguments. The ranges are wide enough for any sensible run and narrow enough that
// every accepted value converts to the game's float and int types, and that times and durations
// add up without overflow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

// The closed range a number must lie in.
struct NumberRange {
    double low;
    double high;
};

// Positions, screen coordinates, slider values, look angles, stick axes (which the input layer
// clamps to -1..1).
inline constexpr NumberRange kScriptValue{-1e6, 1e6};
// Times of commands and how long a hold, stick or drag lasts, in seconds (about eleven days).
inline constexpr NumberRange kScriptSeconds{0, 1e6};

// A whole finite number, nothing around it.
[[nodiscard]] bool ParseNumber(std::string_view text, double& value);
// A number that the command's check already accepted when the script was read (0 if it is not
// one after all).
[[nodiscard]] double CheckedNumber(std::string_view text);
// What is wrong with `text` as a number in `range`, as a message ("" when nothing is).
[[nodiscard]] std::string NumberProblem(std::string_view text, NumberRange range);
// What is wrong with `text` as a duration in seconds, within kScriptSeconds ("" when nothing is).
[[nodiscard]] std::string DurationProblem(std::string_view text);
// The first problem of args[first .. first + count) as numbers in `range` ("" when none has one).
[[nodiscard]] std::string NumberProblem(const std::vector<std::string>& args, std::size_t first,
                                        std::size_t count, NumberRange range = kScriptValue);

}  // namespace deepreef
