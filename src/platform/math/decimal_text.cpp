#include "platform/math/decimal_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace deepreef {

bool ParseDecimal(std::string_view text, double& value) {
#if defined(__cpp_lib_to_chars)
    double parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
#else
    // This standard library (the browser build's) parses no floating point in from_chars:
    // strtod, held to from_chars' form. The game never changes the C locale, so '.' is the point.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.front() == '\n' || text.front() == '\r' || text.front() == '\v' ||
        text.front() == '\f' || text.find_first_of("xX") != std::string_view::npos) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    value = parsed;
    return true;
#endif
}

char* WriteShortestDecimal(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value).ptr;
#else
    // Nor does it write floating point: the fewest significant digits that read back the same.
    const int room = static_cast<int>(last - first);
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(first, static_cast<std::size_t>(room), "%.*g", digits,
                               static_cast<double>(value));
        if (length > 0 && length < room && std::strtof(first, nullptr) == value) break;
    }
    return first + (length > 0 && length < room ? length : 0);
#endif
}

char* WriteShortestDecimal(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value).ptr;
#else
    const int room = static_cast<int>(last - first);
    int length = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(first, static_cast<std::size_t>(room), "%.*g", digits, value);
        if (length > 0 && length < room && std::strtod(first, nullptr) == value) break;
    }
    return first + (length > 0 && length < room ? length : 0);
#endif
}

}  // namespace deepreef
