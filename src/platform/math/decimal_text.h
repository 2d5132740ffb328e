// Numbers as text (scripts, settings, log lines), alike on every platform. Read: the whole text
// must be one decimal number, with no space around it, no leading '+' and no hexadecimal form.
// Written: the shortest text that reads back as the same value.
#pragma once

#include <string_view>

namespace deepreef {

// False, leaving `value` as it was, when `text` is not exactly one number in range.
[[nodiscard]] bool ParseDecimal(std::string_view text, double& value);

// Writes `value` (0, -2, 0.25, 1e+20) into [first, last), which must hold 32 characters, and
// returns the end of what it wrote.
char* WriteShortestDecimal(char* first, char* last, float value);
char* WriteShortestDecimal(char* first, char* last, double value);

}  // namespace deepreef
