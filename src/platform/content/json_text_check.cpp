#include "platform/content/json_text_check.h"

#include <set>
#include <vector>

namespace deepreef {
namespace {

// Walks the text once, keeping its own stack of open objects and lists, so that no depth of
// nesting can exhaust the call stack.
class JsonTextChecker {
public:
    explicit JsonTextChecker(std::string_view text) : text_(text) {}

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
        std::set<std::string> keys;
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
                open_.push_back({Peek() == '{', {}});
                ++at_;
                first_ = true;
                return true;
            case '"': {
                std::string ignored;
                return String(ignored);
            }
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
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
            if (!open.keys.insert(key).second) {
                at_ = keyAt;
                return Fail("the key \"" + key + "\" is given twice in one object");
            }
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':' after the key, found " + Found());
            ++at_;
        }
        return Value();
    }

    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word)
            return Fail("expected a value, found " + Found());
        at_ += word.size();
        return true;
    }

    bool Digits() {
        if (Peek() < '0' || Peek() > '9') return Fail("expected a digit, found " + Found());
        while (Peek() >= '0' && Peek() <= '9') ++at_;
        return true;
    }

    bool Number() {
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
                out += c;
                ++at_;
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
                    // A surrogate pair names one character; an unpaired half stays as it is.
                    if (code >= 0xd800 && code < 0xdc00 && text_.substr(at_, 2) == "\\u") {
                        at_ += 2;
                        unsigned low = 0;
                        if (!Hex4(low)) return false;
                        if (low < 0xdc00 || low >= 0xe000) {
                            AppendUtf8(out, code);
                            code = low;
                        } else {
                            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                        }
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    --at_;
                    return Fail("an unknown escape in a string");
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<Open> open_;
    // True right after an opening bracket: the next thing is a member or the close.
    bool first_ = false;
    std::string fault_;
};

}  // namespace

std::string CheckJsonText(std::string_view text) {
    return JsonTextChecker(text).Check();
}

}  // namespace deepreef
