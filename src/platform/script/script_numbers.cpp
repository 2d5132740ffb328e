#include "platform/script/script_numbers.h"

#include <charconv>
#include <cmath>

namespace deepreef {
namespace {

std::string NumberText(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

}  // namespace

bool ParseNumber(std::string_view text, double& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

double CheckedNumber(std::string_view text) {
    double value = 0;
    return ParseNumber(text, value) ? value : 0;
}

std::string NumberProblem(std::string_view text, NumberRange range) {
    double value = 0;
    if (!ParseNumber(text, value)) return "\"" + std::string(text) + "\" is not a number";
    if (value < range.low || value > range.high) {
        return "\"" + std::string(text) + "\" is outside " + NumberText(range.low) + " to " +
               NumberText(range.high);
    }
    return {};
}

std::string DurationProblem(std::string_view text) {
    double value = 0;
    if (ParseNumber(text, value) && value < 0) {
        return "\"" + std::string(text) + "\" is a negative duration";
    }
    return NumberProblem(text, kScriptSeconds);
}

std::string NumberProblem(const std::vector<std::string>& args, std::size_t first,
                          std::size_t count, NumberRange range) {
    for (std::size_t i = first; i < first + count && i < args.size(); ++i) {
        if (std::string problem = NumberProblem(args[i], range); !problem.empty()) return problem;
    }
    return {};
}

}  // namespace deepreef
