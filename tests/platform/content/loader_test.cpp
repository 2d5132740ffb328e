// Content files: every kind of fault is reported as file:object path:component.field: what is
// wrong, and a broken file leaves nothing behind.
#include <gtest/gtest.h>

#include "platform/content/content_library.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Feeds scene text to the content library and checks what comes back. Each row of a table pairs
// one broken scene with the exact error it must give, and a parameterised test builds it and looks
// for that error, an empty root list and an unchanged object count. The remaining tests load sound
// scenes through the fixture's runtime and read the resulting objects back through World, covering
// references, object properties, the shipped content and a request for a scene that does not
// exist.
struct FaultCase {
    // Also becomes the test's name once spaces are turned into underscores, so it must be unique
    // in the table and hold only letters, digits and spaces.
    const char* kind;
    const char* json;
    // The whole error text, compared for equality, so a change of wording or punctuation in the
    // loader has to be matched here.
    const char* message;
};

// Positions in the messages can be worked out from the text. The first row is 13 characters long,
// so the missing value is reported at column 14, one past the end. List indexes count from 0: in
// ["A", "A/Gone"] the first entry resolves and the second fails, which gives others[1]. The
// out-of-range integer 4294967296 is 2 to the power 32, too large for 32 bits even without a sign.
const FaultCase kFaults[] = {
    {"not JSON", R"({"objects": [)",
     "faults.json: line 1, column 14: expected a value, found the end of the text"},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "faults.json:A:Nope: unknown component type"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
     "faults.json:A:Probe.colour: unknown field of Probe"},
    {"wrong value type",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "label": 5}]}]}]})",
     "faults.json:A/B:Probe.label: expected text, not 5"},
    {"integer out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": 4294967296}]}]})",
     "faults.json:A:Probe.counter: integer 4294967296 is outside the 32-bit range"},
    {"dangling reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "Nowhere"}]}]})",
     R"(faults.json:A:Probe.other: no object named "Nowhere" under the top level)"},
    {"dangling reference in a list",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "others": ["A", "A/Gone"]}]}]})",
     R"(faults.json:A:Probe.others[1]: no object named "Gone" under A)"},
    {"ambiguous path",
     R"({"objects": [{"name": "B"}, {"name": "B"}, {"name": "A", "components": [{"type": "Probe", "other": "B"}]}]})",
     R"(faults.json:A:Probe.other: ambiguous path: two objects named "B" under the top level)"},
    {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
     R"(faults.json:B: duplicate id "x")"},
    {"unknown id",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "#x"}]}]})",
     R"(faults.json:A:Probe.other: no object with id "x")"},
    {"missing required reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Needy"}]}]})",
     "faults.json:A:Needy.target: required reference is missing"},
    {"empty required reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Needy", "target": ""}]}]})",
     "faults.json:A:Needy.target: required reference is empty"},
    {"binding to an unknown operation",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button",
        "onClick": [{"target": "A", "component": "Probe", "operation": "Nope"}]}]}]})",
     R"(faults.json:A:Button.onClick[0]: Probe has no operation "Nope")"},
    {"binding without its argument",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button",
        "onClick": [{"target": "A", "component": "Probe", "operation": "Count"}]}]}]})",
     "faults.json:A:Button.onClick[0]: Count takes an integer argument"},
    {"binding to an object without the component",
     R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "Button",
        "onClick": [{"target": "B", "component": "Probe", "operation": "Ping"}]}]}]})",
     "faults.json:A:Button.onClick[0]: B has no Probe"},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": "red"}]})",
     R"(faults.json:A: unknown object key "colour")"},
    {"missing prefab", R"({"objects": [{"name": "A", "prefab": "NoSuchPrefab"}]})",
     R"(faults.json:A: prefab "NoSuchPrefab" cannot be built)"},
};

class ContentFaults : public RuntimeFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentFaults, AreReportedWithFileObjectComponentAndField) {
    const FaultCase& c = GetParam();
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    // Taken before the build because the check is on the difference: the count must come back to
    // this value, whatever the runtime already held.
    const std::size_t before = scenes().objectCount();
    EXPECT_FALSE(rt().content().BuildFromText("faults.json", c.json, roots, errors));
    // Searches the list for the expected message instead of comparing the whole list, so a fault
    // may bring further errors with it without failing the row.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.message), errors.end())
        << "got: " << ::testing::PrintToString(errors);
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(scenes().objectCount(), before) << "a broken file leaves no objects behind";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ContentFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) {
                             std::string n = info.param.kind;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "duplicate id" becomes duplicate_id. Only spaces are
                             // replaced here; a hyphen in a kind would make the name invalid.
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

class ContentLoading : public RuntimeFixture {};

TEST_F(ContentLoading, ReferencesResolveByPathRelativePathAndId) {
    // The Probe sits on Canvas/Play, and its list names targets in five ways: a full path, an id,
    // a path going up to Canvas and down again, "." for the object itself, and null for no object.
    LoadSceneText(R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "Panel", "id": "panel", "active": false},
            {"name": "Play", "components": [{"type": "Probe", "label": "p",
                "others": ["Canvas/Panel", "#panel", "../Panel", ".", null]},
                {"type": "Button", "onClick": [{"target": "Canvas/Play", "component": "Probe",
                                                "operation": "Count", "argument": 3}]}]}]}]})");
    SceneObject* play = World::Find("Canvas/Play");
    const Probe* p = play->GetComponent<Probe>();
    // The null entry keeps its place in the list, so the size is five and not four. Asserting it
    // first keeps the indexing below within bounds.
    ASSERT_EQ(p->others.size(), 5u);
    EXPECT_EQ(p->others[0].get()->name(), "Panel");
    // Comparing with the first entry shows that the id and the relative path lead to the very same
    // object, not merely to one with the same name.
    EXPECT_EQ(p->others[1], p->others[0]);
    EXPECT_EQ(p->others[2], p->others[0]);
    EXPECT_EQ(p->others[3].get(), play);
    EXPECT_FALSE(p->others[4]);
    EXPECT_FALSE(p->others[0]->activeSelf()) << "inactive objects can be referred to";
    // Pressing the button runs the binding from the scene text, which calls Count with 3 on the
    // Probe of the same object; the counter below shows that the argument arrived.
    ASSERT_TRUE(play->GetComponent<Button>()->Press());
    EXPECT_EQ(play->GetComponent<Probe>()->counter, 3);
}

TEST_F(ContentLoading, ObjectPropertiesAndTransformsAreRead) {
    LoadSceneText(R"({"objects": [{"name": "Diver", "tag": "Player", "layer": 13,
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}]})");
    // Looking the object up by tag tests that the tag was read; the null check must come before
    // the object is used.
    SceneObject* d = World::FindWithTag("Player");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->layer(), 13);
    EXPECT_EQ(d->transform().position(), vec3(1, 2, 3));
    // A turn of 90 degrees about the y axis leaves forward pointing along x. The angle goes
    // through floating-point arithmetic, so this is compared within a tolerance, while the
    // position and scale are compared exactly.
    EXPECT_NEAR(d->transform().forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(d->transform().localScale(), vec3(2));
}

TEST_F(ContentLoading, ShippedContentPassesTheCheck) {
    const std::vector<std::string> errors = rt().content().CheckAll();
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    const auto names = rt().content().SceneNames();
    // An empty error list does not tell which scenes were found, so the names the game needs are
    // looked up one by one.
    for (const char* scene : {"MainMenu", "GamePlay", "GamePlayShooter"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), scene), names.end()) << scene;
    }
}

TEST_F(ContentLoading, AnUnknownSceneNameKeepsTheCurrentScene) {
    // The second argument names the scene, and both the active scene name and the log message
    // below depend on it.
    LoadSceneText(R"({"objects": [{"name": "A"}]})", "Here");
    LogCapture log;
    World::LoadScene("Elsewhere");
    // Lets a frame pass before checking, so that a scene change put off until the frame would have
    // taken place by then.
    Frames(1);
    EXPECT_EQ(World::ActiveSceneName(), "Here");
    EXPECT_NE(World::Find("A"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, R"(scene "Elsewhere" cannot be loaded; staying in "Here")"));
}

}  // namespace
}  // namespace deepreef::testing
