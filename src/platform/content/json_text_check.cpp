#include "platform/content/json_text_check.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/json_tree.h"
#include "platform/math/decimal_text.h"

namespace deepreef {
namespace {

using nlohmann::json;

// Walks the text once, keeping its own stack of open objects and lists, so that no depth of
// nesting can exhaust the call stack. Given a tree, it builds the text's values into it in the
// same pass, and refuses what a tree cannot hold as the JSON library would (bytes that are not
// UTF-8, half a surrogate pair), after any fault of the text itself.
class JsonTextChecker {
public:
    JsonTextChecker(std::string_view text, json* tree) : text_(text), slot_(tree) {}

    // True when the text was built into the tree without a refusal.
    bool built() const { return slot_ != nullptr && !refused_; }

    std::string Check() {
        SkipSpace();
        if (AtEnd()) return Fault("the text is empty, a JSON value was expected");
        if (!Value()) return fault_;
        while (!open_.empty()) {
            if (!Continue()) return fault_;
        }
        SkipSpace();
        if (!AtEnd()) return Fault("unexpected text after the end of the JSON value");
        return {};
    }

private:
    struct Open {
        bool object;
        // The keys so far, when checking only; a tree's object tells them itself.
        std::set<std::string> keys;
        json* container;  // in the tree, when building one
    };

    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++at_;
    }

    std::string Fault(std::string_view what) {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        fault_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                 std::string(what);
        return fault_;
    }
    bool Fail(std::string_view what) {
        Fault(what);
        return false;
    }

    std::string Found() const {
        if (AtEnd()) return "the end of the text";
        const char c = Peek();
        if (c >= 0x20 && c < 0x7f) return std::string("'") + c + "'";
        return "a control or non-ASCII byte";
    }

    // A scalar, or the opening of an object or list (pushed on the stack).
    bool Value() {
        SkipSpace();
        switch (Peek()) {
            case '{':
            case '[':
                if (open_.size() >= kMaxJsonDepth) {
                    return Fail("nested more than " + std::to_string(kMaxJsonDepth) +
                                " levels deep");
                }
                if (slot_ != nullptr) {
                    *slot_ = Peek() == '{' ? json::object() : json::array();
                }
                open_.push_back({Peek() == '{', {}, slot_});
                ++at_;
                first_ = true;
                return true;
            case '"': {
                std::string text;
                if (!String(text)) return false;
                if (slot_ != nullptr) *slot_ = std::move(text);
                return true;
            }
            case 't':
                return Word("true", true);
            case 'f':
                return Word("false", false);
            case 'n':
                return Word("null", nullptr);
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number();
                return Fail("expected a value, found " + Found());
        }
    }

    // One step inside the innermost open object or list: its next member, or its end.
    bool Continue() {
        Open& open = open_.back();
        SkipSpace();
        const char close = open.object ? '}' : ']';
        if (Peek() == close) {
            ++at_;
            open_.pop_back();
            first_ = false;
            return true;
        }
        if (!first_) {
            if (Peek() != ',') {
                return Fail(std::string("expected ',' or '") + close + "', found " + Found());
            }
            ++at_;
            SkipSpace();
            if (Peek() == close) return Fail("a comma before the closing bracket");
        }
        first_ = false;
        if (open.object) {
            if (Peek() != '"') return Fail("expected a key in quotes, found " + Found());
            const std::size_t keyAt = at_;
            std::string key;
            if (!String(key)) return false;
            const bool first = open.container != nullptr ? AddMember(*open.container, key)
                                                         : open.keys.insert(key).second;
            if (!first) {
                at_ = keyAt;
                return Fail("the key \"" + key + "\" is given twice in one object");
            }
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':' after the key, found " + Found());
            ++at_;
        } else if (open.container != nullptr) {
            slot_ = &open.container->emplace_back();
        }
        return Value();
    }

    // Adds `key` to a tree's object and points the slot at its value; false when it is there.
    bool AddMember(json& object, std::string& key) {
        auto [member, added] = object.get_ref<json::object_t&>().emplace(std::move(key), nullptr);
        if (!added) key = member->first;  // for the fault
        slot_ = &member->second;
        return added;
    }

    bool Word(std::string_view word, json value) {
        if (text_.substr(at_, word.size()) != word)
            return Fail("expected a value, found " + Found());
        at_ += word.size();
        if (slot_ != nullptr) *slot_ = std::move(value);
        return true;
    }

    bool Digits() {
        if (Peek() < '0' || Peek() > '9') return Fail("expected a digit, found " + Found());
        while (Peek() >= '0' && Peek() <= '9') ++at_;
        return true;
    }

    bool Number() {
        const std::size_t start = at_;
        if (!NumberText()) return false;
        if (slot_ != nullptr) *slot_ = NumberValue(text_.substr(start, at_ - start));
        return true;
    }

    // As the JSON library reads a number: a whole one as unsigned, else as signed, while it
    // fits in 64 bits; any other as a double, refused when too large for one.
    json NumberValue(std::string_view number) {
        const char* const first = number.data();
        const char* const last = first + number.size();
        if (number.find_first_of(".eE") == std::string_view::npos) {
            if (number.front() != '-') {
                std::uint64_t whole = 0;
                if (std::from_chars(first, last, whole).ec == std::errc()) return whole;
            } else {
                std::int64_t whole = 0;
                if (std::from_chars(first, last, whole).ec == std::errc()) return whole;
            }
        }
        double value = 0;
        // Out of range: strtod tells infinity (refused) from a value too small (kept as it is).
        if (!ParseDecimal(number, value)) value = std::strtod(std::string(number).c_str(), nullptr);
        if (!std::isfinite(value)) refused_ = true;
        return value;
    }

    bool NumberText() {
        if (Peek() == '-') ++at_;
        if (Peek() == '0') {
            ++at_;
            if (Peek() >= '0' && Peek() <= '9') return Fail("a number cannot start with 0");
        } else if (!Digits()) {
            return false;
        }
        if (Peek() == '.') {
            ++at_;
            if (!Digits()) return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!Digits()) return false;
        }
        return true;
    }

    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    bool Hex4(unsigned& code) {
        code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = Peek();
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return Fail("expected four hex digits after \\u, found " + Found());
            }
        }
        return true;
    }

    // A quoted string, decoded into `out` (so that differently escaped keys compare equal).
    bool String(std::string& out) {
        ++at_;  // the opening quote
        while (true) {
            if (AtEnd()) return Fail("the text ends inside a string");
            const char c = Peek();
            if (c == '"') {
                ++at_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return Fail("a control character inside a string (write it escaped)");
            }
            if (c != '\\') {
                const std::size_t run = PlainRun();
                out.append(text_.substr(at_, run));
                at_ += run;
                continue;
            }
            ++at_;
            const char escape = Peek();
            ++at_;
            switch (escape) {
                case '"':
                case '\\':
                case '/':
                    out += escape;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!Hex4(code)) return false;
                    // A surrogate pair names one character; an unpaired half stays as it is
                    // (a tree refuses it).
                    bool paired = false;
                    if (code >= 0xd800 && code < 0xdc00 && text_.substr(at_, 2) == "\\u") {
                        at_ += 2;
                        unsigned low = 0;
                        if (!Hex4(low)) return false;
                        if (low < 0xdc00 || low >= 0xe000) {
                            AppendUtf8(out, code);
                            refused_ = true;
                            code = low;
                        } else {
                            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                            paired = true;
                        }
                    }
                    if (!paired && code >= 0xd800 && code < 0xe000) refused_ = true;
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    --at_;
                    return Fail("an unknown escape in a string");
            }
        }
    }

    // The length of the plain characters from here to the next quote, escape or control
    // character. When building, a byte that does not start a whole UTF-8 sequence refuses the
    // text (the check goes on: a fault of the text comes first).
    std::size_t PlainRun() {
        std::size_t end = at_;
        while (end < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[end]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            if (c < 0x80 || slot_ == nullptr) {
                ++end;
                continue;
            }
            const std::size_t length = Utf8Length(text_.substr(end));
            if (length == 0) {
                refused_ = true;
                ++end;
            } else {
                end += length;
            }
        }
        return end - at_;
    }

    // The length of the well-formed UTF-8 sequence at the start of `s` (RFC 3629: no overlong
    // forms, no surrogates, nothing above U+10FFFF), or 0.
    static std::size_t Utf8Length(std::string_view s) {
        const auto byte = [&](std::size_t i) {
            return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
        };
        const unsigned lead = byte(0);
        const auto tail = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xbf) {
            return byte(i) >= low && byte(i) <= high;
        };
        if (lead >= 0xc2 && lead <= 0xdf) return tail(1) ? 2 : 0;
        if (lead == 0xe0) return tail(1, 0xa0) && tail(2) ? 3 : 0;
        if (lead == 0xed) return tail(1, 0x80, 0x9f) && tail(2) ? 3 : 0;
        if (lead >= 0xe1 && lead <= 0xef) return tail(1) && tail(2) ? 3 : 0;
        if (lead == 0xf0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
        if (lead >= 0xf1 && lead <= 0xf3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
        if (lead == 0xf4) return tail(1, 0x80, 0x8f) && tail(2) && tail(3) ? 4 : 0;
        return 0;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    // Where the next value goes in the tree; null when checking only.
    json* slot_;
    bool refused_ = false;
    std::vector<Open> open_;
    // True right after an opening bracket: the next thing is a member or the close.
    bool first_ = false;
    std::string fault_;
};

}  // namespace

std::string CheckJsonText(std::string_view text) {
    return JsonTextChecker(text, nullptr).Check();
}

ParsedJson ParseJsonText(std::string_view text) {
    auto tree = std::make_shared<json>();
    JsonTextChecker checker(text, tree.get());
    ParsedJson parsed;
    parsed.fault = checker.Check();
    if (parsed.fault.empty() && checker.built()) parsed.tree = std::move(tree);
    return parsed;
}

}  // namespace deepreef
