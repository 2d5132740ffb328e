#include "platform/script/script_numbers.h"

#include <charconv>
#include <cmath>

namespace deepreef {

bool ParseNumber(std::string_view text, double& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

double CheckedNumber(std::string_view text) {
    double value = 0;
    return ParseNumber(text, value) ? value : 0;
}

std::string NumberProblem(const std::vector<std::string>& args, std::size_t first,
                          std::size_t count) {
    for (std::size_t i = first; i < first + count && i < args.size(); ++i) {
        double v;
        if (!ParseNumber(args[i], v)) return "\"" + args[i] + "\" is not a number";
    }
    return {};
}

}  // namespace deepreef
