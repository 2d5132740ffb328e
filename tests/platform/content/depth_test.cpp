// Content that nests objects deeper than kMaxObjectDepth is refused with the path to the first
// object over the limit, before anything is built; content at the limit loads.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/content/content_library.h"
#include "platform/content/json_text_check.h"
#include "platform/scene/tree_walk.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// One object entry named L0, with `levels` levels of children named L1, L2 ...; the deepest one
// gets `innermost` among its keys.
std::string Chain(int levels, const std::string& innermost = "") {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "L)" + std::to_string(i) + "\"";
        if (i + 1 < levels) open += R"(, "children": [)";
        close = (i + 1 < levels ? "]}" : "}") + close;
    }
    return open + innermost + close;
}

std::string ChainPath(int levels) {
    std::string path;
    for (int i = 0; i < levels; ++i) path += (i == 0 ? "L" : "/L") + std::to_string(i);
    return path;
}

std::string TooDeep() {
    return "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels";
}

// The JSON nesting of Chain(levels) inside {"objects": [...]}: the file's object and list, then
// an object a level with a children list between levels.
std::size_t JsonDepthOf(int levels) {
    return 2 * static_cast<std::size_t>(levels) + 1;
}

struct DepthCase {
    const char* name;
    int levels;
};

class SceneDepth : public RuntimeFixture, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(SceneDepth, IsRefusedOnlyBeyondTheLimit) {
    const int levels = GetParam().levels;
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    const std::size_t before = scenes().objectCount();
    const bool built = rt().content().BuildFromText(
        "deep.json", R"({"objects": [{"name": "Flat"}, )" + Chain(levels) + "]}", roots, errors);
    if (levels <= kMaxObjectDepth) {
        ASSERT_TRUE(built) << ::testing::PrintToString(errors);
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(TreeHeight(*roots[1]), levels);
        for (SceneObject* r : roots) scenes().DiscardTree(r);
    } else if (JsonDepthOf(levels) <= kMaxJsonDepth) {
        EXPECT_FALSE(built);
        EXPECT_EQ(errors, (std::vector<std::string>{"deep.json:" + ChainPath(kMaxObjectDepth + 1) +
                                                    ": " + TooDeep()}));
        EXPECT_TRUE(roots.empty());
    } else {
        // So deep that the text check refuses it before a tree is built at all.
        EXPECT_FALSE(built);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("deep.json: line 1, column ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("nested more than " + std::to_string(kMaxJsonDepth)),
                  std::string::npos)
            << errors[0];
        EXPECT_TRUE(roots.empty());
    }
    EXPECT_EQ(scenes().objectCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneDepth,
                         ::testing::Values(DepthCase{"AtTheLimit", kMaxObjectDepth},
                                           DepthCase{"OneOver", kMaxObjectDepth + 1},
                                           DepthCase{"TenThousand", 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

class ContentDepth : public RuntimeFixture {};

TEST_F(ContentDepth, ADeepValueInAnErrorIsNotWrittenOut) {
    const int levels = 400;  // deep, yet within what the text check lets through
    const std::string deepList = std::string(levels, '[') + std::string(levels, ']');
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(rt().content().BuildFromText(
        "deep.json", R"({"objects": [{"name": "A", "children": [)" + deepList + "]}]}", roots,
        errors));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "deep.json:A/?: an object entry must be a JSON object, not [...]"}));
}

TEST_F(ContentDepth, DeeplyNestedSettingsAreRefused) {
    Config config;
    LogCapture log;
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += R"({"a": )";
    deep += "1" + std::string(100, '}');
    EXPECT_FALSE(config.LoadText(R"({"links": {"privacy": "p"}, "deep": )" + deep + "}",
                                 "deep-settings.json"));
    EXPECT_FALSE(config.Has("links.privacy"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "deep-settings.json: settings nest deeper than 32 "
                             "levels; using built-in defaults"));
}

// Prefabs placed inside each other: the depth counts the copies' levels too.
class PrefabDepth : public ::testing::Test {
protected:
    PrefabDepth() : content_("prefab-depth") {
        std::filesystem::create_directories(content_.path() / "prefabs");
        std::filesystem::create_directories(content_.path() / "config");
        std::ofstream(content_.path() / "config" / "deepreef.json") << "{}";
        std::ofstream(content_.path() / "prefabs" / "Tall.json") << Chain(kTallLevels);
    }

    // A scene whose deepest object holds a Tall copy, `above` levels down.
    bool Build(int above, std::vector<std::string>& errors) {
        RuntimeOptions options;
        options.memoryStore = true;
        options.contentDir = content_.path();
        Runtime runtime(options);
        const std::string scene =
            Chain(above, R"(, "children": [{"name": "Copy", "prefab": "Tall"}])");
        std::vector<SceneObject*> roots;
        return runtime.content().BuildFromText("nest.json", R"({"objects": [)" + scene + "]}",
                                               roots, errors);
    }

    static constexpr int kTallLevels = 100;
    TempDir content_;
};

TEST_F(PrefabDepth, CopiesCountTowardsTheLimit) {
    std::vector<std::string> errors;
    EXPECT_TRUE(Build(kMaxObjectDepth - kTallLevels, errors)) << ::testing::PrintToString(errors);
    errors.clear();
    EXPECT_FALSE(Build(kMaxObjectDepth - kTallLevels + 1, errors));
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"nest.json:" + ChainPath(kMaxObjectDepth - kTallLevels + 1) +
                                  "/Copy: with prefab \"Tall\", " + TooDeep()}));
}

}  // namespace
}  // namespace deepreef::testing
