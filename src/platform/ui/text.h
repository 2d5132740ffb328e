// A text label: its string, size (canvas units, the height of a line), colour and placement in
// its rectangle: horizontal and vertical alignment, and whether long lines wrap at the
// rectangle's width (else they run past it). Explicit '\n' always starts a new line.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/math.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

template <>
struct EnumNames<TextAlignment> {
    static const std::vector<std::pair<std::string, int>>* Get();
};
template <>
struct EnumNames<TextVerticalAlignment> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    bool wrap = true;

    // Sets the string; reuses the string's storage, so short texts set every frame do not
    // allocate.
    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
    // Sets the string to an integer in decimal.
    void SetNumber(long long value);

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace deepreef
