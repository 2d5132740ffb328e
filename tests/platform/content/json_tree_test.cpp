// Text built into a tree in the pass that checks it: the tree is the one the JSON library would
// build, down to the kind of each number, and what the library refuses gives no tree.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/json_text_check.h"
#include "platform/content/json_tree.h"

namespace deepreef::testing {
namespace {

struct TreeCase {
    const char* kind;
    std::string text;
};

const TreeCase kSound[] = {
    {"scalars", R"([true, false, null, "", "text"])"},
    {"nested", R"({"a": {"b": [1, [2, {}], []]}, "c": {"d": null}})"},
    {"whole numbers", "[0, -0, 7, -7, 4294967296, -4294967296]"},
    {"the edges of 64 bits",
     "[18446744073709551615, 18446744073709551616, -9223372036854775808, "
     "-9223372036854775809]"},
    {"fractions and exponents", "[0.5, -2.5e3, 1E2, 1e-2, 3.4e38, 1.7e308, 1e-320, 1e-400]"},
    {"escapes", R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20ac", "\ud83d\ude00"])"},
    {"UTF-8 as it is", "[\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"]"},
    {"keys escaped", R"({"\u0061b": 1, "c\n": 2})"},
    {"space around", " \n\t{ \"a\" :\r\n [ 1 , 2 ] } \n"},
};

class SoundText : public ::testing::TestWithParam<TreeCase> {};

TEST_P(SoundText, BuildsTheTreeTheLibraryBuilds) {
    const ParsedJson parsed = ParseJsonText(GetParam().text);
    ASSERT_EQ(parsed.fault, "");
    ASSERT_NE(parsed.tree, nullptr);
    const nlohmann::json expected = nlohmann::json::parse(GetParam().text);
    EXPECT_EQ(*parsed.tree, expected) << parsed.tree->dump() << " vs " << expected.dump();
    // Equal trees may still differ in the kind of a number (2 and 2.0 compare equal).
    std::vector<std::pair<const nlohmann::json*, const nlohmann::json*>> open{
        {parsed.tree.get(), &expected}};
    while (!open.empty()) {
        const auto [built, wanted] = open.back();
        open.pop_back();
        ASSERT_EQ(built->type(), wanted->type()) << built->dump() << " vs " << wanted->dump();
        if (built->is_array()) {
            for (std::size_t i = 0; i < built->size(); ++i)
                open.push_back({&(*built)[i], &(*wanted)[i]});
        } else if (built->is_object()) {
            for (auto it = built->begin(); it != built->end(); ++it) {
                open.push_back({&it.value(), &wanted->at(it.key())});
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundText, ::testing::ValuesIn(kSound), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.kind)) name += std::isalnum(c) ? c : '_';
    return name;
});

// Well-formed text whose strings a tree cannot hold: refused without a fault, as the library
// refuses it.
const TreeCase kRefused[] = {
    {"an overlong form", "[\"\xc0\x80\"]"},
    {"a stray continuation byte", "[\"a\x80\"]"},
    {"a sequence cut short", "[\"\xe2\x82\"]"},
    {"a surrogate written in UTF-8", "[\"\xed\xa0\x80\"]"},
    {"above U+10FFFF", "[\"\xf4\x90\x80\x80\"]"},
    {"a byte that never starts one", "[\"\xff\"]"},
    {"in a key", "{\"\xc3\": 1}"},
    {"half a pair, high", R"(["\ud800"])"},
    {"half a pair, low", R"(["\udc00"])"},
    {"a high half before another character", R"(["\ud800\u0041"])"},
    {"a number too large for a double", "[1e400]"},
    {"a negative one too large", "{\"a\": -1e400}"},
};

class RefusedText : public ::testing::TestWithParam<TreeCase> {};

TEST_P(RefusedText, GivesNoTreeAsTheLibraryGivesNone) {
    ASSERT_TRUE(nlohmann::json::parse(GetParam().text, nullptr, false).is_discarded());
    const ParsedJson parsed = ParseJsonText(GetParam().text);
    EXPECT_EQ(parsed.fault, "");
    EXPECT_EQ(parsed.tree, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedText, ::testing::ValuesIn(kRefused), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.kind)) name += std::isalnum(c) ? c : '_';
    return name;
});

TEST(JsonTree, AFaultOfTheTextComesFirstAndIsTheCheckersOwn) {
    // Bytes a tree refuses, then a key given twice: the fault is the one the check names.
    const std::string text = "{\"a\": \"\xff\", \"a\": 2}";
    const ParsedJson parsed = ParseJsonText(text);
    EXPECT_EQ(parsed.fault, CheckJsonText(text));
    EXPECT_NE(parsed.fault, "");
    EXPECT_EQ(parsed.tree, nullptr);
}

}  // namespace
}  // namespace deepreef::testing
