/*
 * Formats integers for a label and describes its fields and alignment names to reflection.
 */
#include "platform/ui/text.h"

#include <charconv>

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<TextAlignment>::Get() {
    // The numbers must match the enumerators' values in the header.
    static const std::vector<std::pair<std::string, int>> names = {
        {"Left", 0}, {"Center", 1}, {"Right", 2}};
    return &names;
}

const std::vector<std::pair<std::string, int>>* EnumNames<TextVerticalAlignment>::Get() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"Top", 0}, {"Middle", 1}, {"Bottom", 2}};
    return &names;
}

void Text::SetNumber(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminator,
    // so the length comes from its end pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize, FieldBound::Positive);
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment);
    t.field("verticalAlignment", &Text::verticalAlignment);
    t.field("wrap", &Text::wrap);
}

}  // namespace deepreef
