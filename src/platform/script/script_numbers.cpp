/*
 * Turns script arguments into finite doubles and words the message when one fails. ParseNumber is
 * the single gate: the checks and CheckedNumber both go through it, so text that passed a check
 * converts again when the command runs.
 */
#include "platform/script/script_numbers.h"

#include <cmath>
#include <cstdio>

#include "platform/math/decimal_text.h"

namespace deepreef {
namespace {

// A bound as a person writes it: 1000000, 0.0001, -5.
std::string NumberText(double value) {
    // Ten significant digits keep the bound 1e6 as 1000000, where plain %g would print 1e+06.
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.10g", value);
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace

bool ParseNumber(std::string_view text, double& value) {
    double parsed = 0;
    // NaN compares false with both bounds, so without the finite test it would pass the range
    // check in NumberProblem.
    if (!ParseDecimal(text, parsed) || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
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
    // Gives "-5" its own message; text that is no number, or is above the range, falls through to
    // the general check.
    if (ParseNumber(text, value) && value < 0) {
        return "\"" + std::string(text) + "\" is a negative duration";
    }
    return NumberProblem(text, kScriptSeconds);
}

std::string NumberProblem(const std::vector<std::string>& args, std::size_t first,
                          std::size_t count, NumberRange range) {
    // Stopping at args.size() lets optional trailing arguments be absent without a complaint.
    for (std::size_t i = first; i < first + count && i < args.size(); ++i) {
        if (std::string problem = NumberProblem(args[i], range); !problem.empty()) return problem;
    }
    return {};
}

}  // namespace deepreef
