#include "platform/script/script_numbers.h"

#include <cmath>

#include "platform/math/decimal_text.h"

namespace deepreef {

bool ParseNumber(std::string_view text, double& value) {
    double parsed = 0;
    if (!ParseDecimal(text, parsed) || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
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
