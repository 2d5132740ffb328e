// The checks content passes before it is built: JSON text, numbers within their kind and bound,
// names that stay in the content folder, the settings file, and a broken prefab said once.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "game_modules.h"
#include "platform/content/config_check.h"
#include "platform/content/content_library.h"
#include "platform/content/json_text_check.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

namespace fs = std::filesystem;

// The text is an owned string because some cases are built at run time, while fault is a bare
// pointer, so what it points to must outlive the table.
struct TextCase {
    const char* kind;
    std::string text;
    const char* fault;  // empty: the text is sound
};

// Nested(3) gives "[[[]]]", which is sound JSON, so depth is the one thing that can be wrong with
// it.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

const std::string kTooDeep = "line 1, column " + std::to_string(kMaxJsonDepth + 1) +
                             ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";

const TextCase kTexts[] = {
    {"sound", R"({"a": [1, -2.5e3, true, false, null, "\u00e9\n"], "b": {}})", ""},
    {"as deep as allowed", Nested(kMaxJsonDepth), ""},
    {"a missing comma", "{\n  \"a\": 1\n  \"b\": 2\n}",
     "line 3, column 3: expected ',' or '}', found '\"'"},
    {"a comma before the close", "[1, 2,\n]",
     "line 2, column 1: a comma before the closing bracket"},
    {"the end inside a list", "{\"objects\": [",
     "line 1, column 14: expected a value, found the end of the text"},
    {"a key twice", "{\"a\": 1,\n \"b\": {\"x\": 1, \"x\": 2}}",
     "line 2, column 16: the key \"x\" is given twice in one object"},
    {"a key twice, escaped differently", R"({"ab": 1, "a\u0062": 2})",
     "line 1, column 11: the key \"ab\" is given twice in one object"},
    {"the same key in two objects", R"([{"a": 1}, {"a": 2}])", ""},
    {"a bare word", "{\"a\": yes}", "line 1, column 7: expected a value, found 'y'"},
    {"a leading zero", "[012]", "line 1, column 3: a number cannot start with 0"},
    {"text after the value", "{} x",
     "line 1, column 4: unexpected text after the end of the JSON value"},
    {"a raw line break in text", "[\"a\nb\"]",
     "line 1, column 4: a control character inside a string (write it escaped)"},
    {"empty", "  ", "line 1, column 3: the text is empty, a JSON value was expected"},
    {"too deep", Nested(kMaxJsonDepth + 1), kTooDeep.c_str()},
    {"ten thousand levels", Nested(10000), kTooDeep.c_str()},
};

class JsonText : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonText, IsCheckedWithLineAndColumn) {
    EXPECT_EQ(CheckJsonText(GetParam().text), GetParam().fault);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them distinct,
// so two kinds must not become equal once their other characters are replaced. "a key twice,
// escaped differently" gets two underscores in a row, for the comma and the space.
INSTANTIATE_TEST_SUITE_P(Cases, JsonText, ::testing::ValuesIn(kTexts), [](const auto& info) {
    std::string n = info.param.kind;
    for (char& c : n) {
        // The cast matters because isalnum is undefined for a negative char, which a non-ASCII
        // letter can be.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return n;
});

// A content file's number, refused with the file, the object and the field.
struct NumberCase {
    const char* kind;
    const char* json;
    // Compared with a whole error line, so a change of wording in the checks has to be repeated
    // here.
    const char* message;
};

// Several values would look acceptable if they were narrowed before being checked. 4294967297 is
// 2^32 + 1 and would become layer 1, 18446744073709551615 is 2^64 - 1 and would become -1, and
// -2147483649 would wrap to 2147483647. The duplicate key message has a line and column but no
// object name, since the text itself is refused.
const NumberCase kNumbers[] = {
    {"layer beyond 32 bits", R"({"objects": [{"name": "A", "layer": 4294967297}]})",
     "numbers.json:A: \"layer\" must be an integer 0-31, not 4294967297"},
    {"layer below zero", R"({"objects": [{"name": "A", "layer": -1}]})",
     "numbers.json:A: \"layer\" must be an integer 0-31, not -1"},
    {"integer that wraps to -1",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": 18446744073709551615}]}]})",
     "numbers.json:A:Probe.counter: integer 18446744073709551615 is outside the 32-bit range"},
    {"integer below 32 bits",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": -2147483649}]}]})",
     "numbers.json:A:Probe.counter: integer -2147483649 is outside the 32-bit range"},
    {"radius too large for a float",
     R"({"objects": [{"name": "A", "components": [{"type": "SphereCollider", "radius": 1e300}]}]})",
     "numbers.json:A:SphereCollider.radius: number 1e+300 is too large for a float"},
    {"negative radius",
     R"({"objects": [{"name": "A", "components": [{"type": "SphereCollider", "radius": -5}]}]})",
     "numbers.json:A:SphereCollider.radius: must be 0 or more, not -5"},
    {"negative size on one axis",
     R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [1, -2, 1]}]}]})",
     "numbers.json:A:BoxCollider.size: must be 0 or more on every axis, not [1,-2,1]"},
    {"position too large for a float", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
     "numbers.json:A:position: number 1e+39 is too large for a float"},
    {"speed below zero",
     R"({"objects": [{"name": "A", "components": [{"type": "SwimmerController", "speed": -1}]}]})",
     "numbers.json:A:SwimmerController.speed: must be 0 or more, not -1"},
    {"radius that must be more than zero",
     R"({"objects": [{"name": "A", "components": [{"type": "TouchStick", "radius": 0}]}]})",
     "numbers.json:A:TouchStick.radius: must be more than 0, not 0"},
    {"duplicate key", R"({"objects": [{"name": "A", "name": "B"}]})",
     "numbers.json: line 1, column 28: the key \"name\" is given twice in one object"},
};

// RuntimeFixture is already a GoogleTest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class ContentNumbers : public RuntimeFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ContentNumbers, OutsideTheirKindOrBoundAreRefused) {
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(rt().content().BuildFromText("numbers.json", GetParam().json, roots, errors));
    // One error must equal the message exactly, but others may stand beside it.
    EXPECT_NE(std::find(errors.begin(), errors.end(), GetParam().message), errors.end())
        << "got: " << ::testing::PrintToString(errors);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ContentNumbers, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) {
                             std::string n = info.param.kind;
                             // Just spaces and hyphens are replaced here, so a kind in kNumbers
                             // with other punctuation would make an invalid test name. "integer
                             // that wraps to -1" ends in "to__1".
                             std::replace(n.begin(), n.end(), ' ', '_');
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

class ContentBounds : public RuntimeFixture {};

TEST_F(ContentBounds, ValuesAtTheEdgeOfTheirKindAndBoundAreAccepted) {
    // These are the accepted neighbours of the refused values above: layers 0 and 31, both ends of
    // the 32-bit range, and 3.4e38, just under the largest float of about 3.403e38. Zero is fine
    // for a collider's radius and size, but TouchStick needs more than 0, hence 0.001.
    LoadSceneText(R"({"objects": [
        {"name": "Top", "layer": 31, "position": [3.4e38, -3.4e38, 0],
         "components": [{"type": "Probe", "counter": 2147483647},
                        {"type": "SphereCollider", "radius": 0},
                        {"type": "BoxCollider", "size": [0, 0, 0]}]},
        {"name": "Bottom", "layer": 0,
         "components": [{"type": "Probe", "counter": -2147483648},
                        {"type": "TouchStick", "radius": 0.001}]}]})");
    EXPECT_EQ(World::Find("Top")->layer(), 31);
    EXPECT_EQ(World::Find("Top")->GetComponent<Probe>()->counter, 2147483647);
    EXPECT_EQ(World::Find("Bottom")->GetComponent<Probe>()->counter, -2147483648);
    EXPECT_FLOAT_EQ(World::Find("Top")->transform().localPosition().x, 3.4e38f);
}

// A content folder of its own, with the shipped settings unless a test writes others.
class ContentFolder : public ::testing::Test {
protected:
    // dir_ is built from root_, so root_ must stay declared before it.
    ContentFolder() : root_("content-folder"), dir_(root_.path() / "content") {
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
        fs::create_directories(dir_ / "config");
        // With settings in place, a test that counts errors sees those from its own files and not
        // one for absent settings.
        fs::copy_file(fs::path(DEEPREEF_TEST_CONTENT_DIR) / "config" / "deepreef.json",
                      dir_ / "config" / "deepreef.json");
    }
    // Opening truncates, so writing config/deepreef.json replaces the copied settings. Binary mode
    // keeps each "\n" as one byte on every platform. The temporary stream closes at the end of the
    // statement, so the text is on disk before Start. The parent folder must exist, as a failed
    // open is not reported.
    void Write(const fs::path& relative, const std::string& text) {
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    // Call this after the files are written. The fixture owns the runtime, and a second call would
    // destroy the first one and leave earlier references dangling.
    Runtime& Start() {
        RuntimeOptions options;
        options.contentDir = dir_;
        options.memoryStore = true;
        options.typeRegistrations.push_back(RegisterGameTypes);
        runtime_ = std::make_unique<Runtime>(options);
        return *runtime_;
    }
    // Counts lines, not occurrences: a line that holds the part twice adds one.
    static std::size_t Mentioning(const std::vector<std::string>& lines, std::string_view part) {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const auto& l) { return l.find(part) != std::string::npos; }));
    }

    TempDir root_;
    fs::path dir_;
    // Declared last, so it is destroyed first, before the folder it was started on.
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(ContentFolder, ABrokenPrefabIsReportedOnceHoweverManyInstancesUseIt) {
    Write("prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
    std::string objects;
    for (int i = 0; i < 40; ++i) {
        // Joins the list with a comma before every object but the first. For i = 0 it adds
        // {"name": "Copy0", "prefab": "Broken"}, and for i = 1 the same with ", " in front and
        // Copy1.
        objects += std::string(i ? ", " : "") + R"({"name": "Copy)" + std::to_string(i) +
                   R"(", "prefab": "Broken"})";
    }
    Write("scenes/One.json", R"({"objects": [)" + objects + "]}");
    Write("scenes/Two.json", R"({"objects": [)" + objects + "]}");
    const std::vector<std::string> errors = Start().content().CheckAll();
    EXPECT_EQ(Mentioning(errors, "prefabs/Broken.json:Broken:Nope: unknown component type"), 1u)
        << ::testing::PrintToString(errors);
    // Each file that uses it says so once.
    EXPECT_EQ(Mentioning(errors, "prefab \"Broken\" cannot be built"), 2u)
        << ::testing::PrintToString(errors);
    // One line for the prefab plus one for each of the two scenes makes 3, although 80 objects use
    // it. An exact total also shows that nothing else in the folder is reported.
    EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
}

TEST_F(ContentFolder, NamesCannotLeaveTheContentFolder) {
    // A sound prefab one folder up: reachable by a path, never by a name.
    std::ofstream(root_.path() / "outside.json") << R"({"name": "Outside"})";
    // Joined to the prefabs folder, this path would climb out of prefabs and content and land on
    // the outside.json just written. The refusal therefore has to come from the name, not from a
    // file that isn't there.
    Write("scenes/Climb.json", R"({"objects": [{"name": "A", "prefab": "../../outside"}]})");
    Runtime& rt = Start();
    std::vector<std::string> errors = rt.content().CheckAll();
    EXPECT_EQ(Mentioning(errors, "\"../../outside\": not a prefab name"), 1u)
        << ::testing::PrintToString(errors);
    for (const char* name : {"../outside", "/etc/passwd", "a/b", ".hidden", ""}) {
        // Messages left from CheckAll or from the previous name would otherwise be counted with
        // this one's.
        errors.clear();
        EXPECT_EQ(rt.content().Prefab(name, errors), nullptr) << name;
        EXPECT_EQ(Mentioning(errors, "not a prefab name"), 1u)
            << name << ": " << ::testing::PrintToString(errors);
    }
    // BuildScene takes no error list, so its reason is read from the log, and the capture must
    // exist before the call.
    LogCapture log;
    std::vector<SceneObject*> roots;
    // Taken as a path from the scenes folder, this leads back to Climb.json, which exists, so a
    // missing file cannot explain the failure.
    EXPECT_FALSE(rt.content().BuildScene("../scenes/Climb", rt.scenes(), roots));
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const LogLine& l) {
        return l.text.find("not a scene name") != std::string::npos;
    }));
}

TEST_F(ContentFolder, CheckFindsBadSettingsAndMissingScenes) {
    // Each bad value breaks a different rule: link scheme, range, type, or a key the game doesn't
    // know. The gameOne link is sound and must add no error.
    Write("config/deepreef.json", R"({
  "links": {"privacy": "file:///etc/passwd", "gameOne": "https://apps.example.com/x"},
  "device": {"reachability": 3},
  "services": {
    "video": {"fillRate": 1.5, "testMode": "no", "loadDelay": -1,
              "placements": [{"name": "video", "countdown": "long"}]},
    "networkB": {"bannerPlacement": 7},
    "colour": "red"
  }
})");
    Write("scenes/MainMenu.json", R"({"objects": []})");
    // The argument lists the scenes that must exist. MainMenu was written just above and GamePlay
    // was not, so only the second is reported.
    const std::vector<std::string> errors = Start().content().CheckAll({"MainMenu", "GamePlay"});
    // Kept in sorted order because it is compared with a sorted copy, so a new line must go in its
    // sorted place. The 0 in placements.0 is the index of the list entry.
    const std::vector<std::string> expected = {
        "config/deepreef.json: device.reachability: must be from 0 to 2, not 3",
        "config/deepreef.json: links.privacy: must start with http:// or https://",
        "config/deepreef.json: services.colour: not a setting the game knows",
        "config/deepreef.json: services.networkB.bannerPlacement: must be text",
        "config/deepreef.json: services.video.fillRate: must be from 0 to 1, not 1.5",
        "config/deepreef.json: services.video.loadDelay: must be 0 or more, not -1",
        "config/deepreef.json: services.video.placements.0.countdown: must be a number",
        "config/deepreef.json: services.video.testMode: must be true or false",
        "scenes/GamePlay.json: the game loads the scene \"GamePlay\", but there is no such file",
    };
    // Sorting frees the test from the order in which the checks run, while comparing whole vectors
    // still catches an extra, missing or repeated error.
    std::vector<std::string> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
}

TEST_F(ContentFolder, SettingsWithASyntaxFaultNameTheLineAndColumn) {
    Write("config/deepreef.json", "{\n  \"links\": {\n    \"privacy\": \"https://x\",\n  }\n}");
    // Created before Start so that it covers both the start of the runtime and the check.
    LogCapture log;
    const std::vector<std::string> errors = Start().content().CheckAll();
    // The syntax fault is the single error, with no complaints about individual settings beside
    // it.
    EXPECT_EQ(errors, std::vector<std::string>{"config/deepreef.json: line 4, column 3: a comma "
                                               "before the closing bracket"});
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.find("line 4, column 3") != std::string::npos;
    }));
}

TEST(ConfigCheck, TheShippedSettingsAreSound) {
    std::string text;
    // An assertion, because checking a text that was never read would say nothing about the
    // shipped file.
    ASSERT_TRUE(
        ReadTextFile(fs::path(DEEPREEF_TEST_CONTENT_DIR) / "config" / "deepreef.json", text));
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // messages. ContentFolder copies this same file, so its exact error counts depend on this
    // holding.
    EXPECT_EQ(CheckConfigText(text, "deepreef.json"), std::vector<std::string>{});
}

}  // namespace
}  // namespace deepreef::testing
