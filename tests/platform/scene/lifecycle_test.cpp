// Lifecycle and frame order of the scene core, on small hand-made scenes.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

using Strings = std::vector<std::string>;

// Each Probe writes its callbacks to a shared journal as "label.event", so the tests can compare
// whole sequences. A comes before B here, and the expected orders follow from that.
constexpr const char* kTwoProbes = R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "B", "components": [{"type": "Probe", "label": "b"}]}
]})";

class Lifecycle : public RuntimeFixture {};

TEST_F(Lifecycle, SceneLoadRunsEveryCreationBeforeAnyStart) {
    LoadSceneText(kTwoProbes);
    // Creation and enabling go object by object, but both starts wait until the last object is
    // enabled, so a start can rely on every object of the scene having been created.
    EXPECT_EQ(Probe::Journal(),
              (Strings{"a.create", "a.enable", "b.create", "b.enable", "a.start", "b.start"}));
}

TEST_F(Lifecycle, FrameRunsPhysicsThenUpdateThenDelayedCallsThenLate) {
    LoadSceneText(kTwoProbes);
    // A delay of zero still does not run the call at once: it waits for the frame, after all
    // updates and before any late step.
    scenes().Find("A")->GetComponent<Probe>()->Invoke("Ping", 0.0f);
    // Drops the entries written by the scene load, leaving those of the frame.
    Probe::Journal().clear();
    Frames(1, 0.02f);  // exactly one physics step is due
    EXPECT_EQ(Probe::Journal(), (Strings{"a.physics", "b.physics", "a.update", "b.update", "a.ping",
                                         "a.late", "b.late"}));
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallbacksUntilActivated) {
    LoadSceneText(R"({"objects": [
        {"name": "Parent", "active": false, "children": [
            {"name": "Child", "components": [{"type": "Probe", "label": "c"}]}]}
    ]})");
    Frames(2);
    // An object under an inactive parent is not even created in the callback sense, though it is
    // part of the scene.
    EXPECT_TRUE(Probe::Journal().empty());

    SceneObject* parent = scenes().Find("Parent");
    EXPECT_EQ(parent, nullptr) << "find skips inactive objects";
    // Reach the inactive object through the scene's roots.
    scenes().scene().roots[0]->SetActive(true);
    // Activation runs create and enable inside the call; start waits for the next frame and comes
    // just before the first update.
    EXPECT_EQ(Probe::Journal(), (Strings{"c.create", "c.enable"}));
    Frames(1);
    EXPECT_EQ(Probe::Journal(), (Strings{"c.create", "c.enable", "c.start", "c.update", "c.late"}));

    Probe::Journal().clear();
    scenes().Find("Parent")->SetActive(false);
    Frames(1);
    // The disable entry is written by SetActive itself, and the frame that follows adds nothing.
    EXPECT_EQ(Probe::Journal(), (Strings{"c.disable"}));
}

TEST_F(Lifecycle, ObjectsCopiedDuringAFrameStartInTheNextFrame) {
    LoadSceneText(kTwoProbes);
    Probe::Journal().clear();
    SceneObject* copy = World::Instantiate(*scenes().Find("A"), {1, 2, 3}, kIdentityRotation);
    // The copy is renamed after its creation callbacks have run, which is why those appear under
    // the label "a" while its start appears as "copy".
    copy->GetComponent<Probe>()->label = "copy";
    EXPECT_EQ(Probe::Journal(), (Strings{"a.create", "a.enable"})) << "creation runs at once";
    Probe::Journal().clear();
    Frames(1);
    EXPECT_EQ(JournalOf("start"), (Strings{"copy.start"}));
    EXPECT_EQ(copy->transform().position(), vec3(1, 2, 3));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
    LoadSceneText(kTwoProbes);
    SceneObject* a = scenes().Find("A");
    SceneObject* b = scenes().Find("B");
    // The handles are taken beforehand because the raw pointers cannot tell whether their objects
    // still exist.
    const ObjectRef aRef = a->ref();
    const Ref<Probe> bProbe = b->GetComponent<Probe>();
    Probe::Journal().clear();

    World::Destroy(a);
    EXPECT_TRUE(aRef) << "still there until the frame ends";
    World::DestroyImmediate(b);
    EXPECT_FALSE(bProbe) << "a component handle reads empty at once";
    EXPECT_EQ(Probe::Journal(), (Strings{"b.disable", "b.destroy"}));
    Frames(1);
    EXPECT_FALSE(aRef);
    // The object waiting for destruction still gets its update and late steps in this frame before
    // it is disabled and destroyed.
    EXPECT_EQ(Probe::Journal(),
              (Strings{"b.disable", "b.destroy", "a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenFirst) {
    LoadSceneText(R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "p"}],
        "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}]})");
    Probe::Journal().clear();
    World::DestroyImmediate(scenes().Find("P"));
    // Disabling goes from the parent down and destroying from the children up, so the parent still
    // exists while its child's destroy callback runs.
    EXPECT_EQ(Probe::Journal(), (Strings{"p.disable", "c.disable", "c.destroy", "p.destroy"}));
    // No frame has run, so the immediate form takes the whole subtree out of the count by itself.
    EXPECT_EQ(scenes().objectCount(), 0u);
}

TEST_F(Lifecycle, FindByNameAndTagSkipInactiveObjects) {
    // The inactive Gem stands first, so a search that did not check activity would return it
    // instead of the one under Route.
    LoadSceneText(R"({"objects": [
        {"name": "Gem", "tag": "EndPoint", "active": false},
        {"name": "Route", "children": [{"name": "Gem", "tag": "EndPoint"}]}
    ]})");
    SceneObject* byName = World::Find("Gem");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->Path(), "Route/Gem");
    EXPECT_EQ(World::FindWithTag("EndPoint"), byName);
    EXPECT_EQ(World::Find("Route/Gem"), byName);
    // Now both objects of that name and tag are inactive, and neither search may fall back to one
    // of them.
    byName->SetActive(false);
    EXPECT_EQ(World::Find("Gem"), nullptr);
    EXPECT_EQ(World::FindWithTag("EndPoint"), nullptr);
}

TEST_F(Lifecycle, CopiesRemapReferencesInsideTheCopiedTree) {
    // The references cover three cases: a child inside the copied tree, an object outside it, and
    // the root of the tree itself.
    LoadSceneText(R"({"objects": [
        {"name": "Outside"},
        {"name": "Fish", "components": [{"type": "Probe", "label": "f", "other": "Fish/Body",
                                          "others": ["Fish/Body", "Outside", "Fish"]}],
         "children": [{"name": "Body"}]}
    ]})");
    SceneObject* original = World::Find("Fish");
    SceneObject* copy = World::Instantiate(*original, {5, 0, 0}, kIdentityRotation);
    const Probe* p = copy->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    // References into the tree are redirected to the matching objects of the copy, so the copy
    // does not act on the original's parts.
    EXPECT_EQ(p->other.get(), copy->children()[0]);
    EXPECT_EQ(p->others[0].get(), copy->children()[0]);
    EXPECT_EQ(p->others[1].get(), World::Find("Outside")) << "outside references stay";
    EXPECT_EQ(p->others[2].get(), copy);
    EXPECT_EQ(p->label, "f") << "plain fields are copied";
    // Remapping must leave the original's own references alone.
    EXPECT_EQ(original->GetComponent<Probe>()->other.get(), original->children()[0]);
}

TEST_F(Lifecycle, ComponentsFoundOnTheObjectOrItsAncestors) {
    LoadSceneText(
        R"({"objects": [{"name": "Spawner", "components": [{"type": "Probe", "label": "s"}],
        "children": [{"name": "Group", "children": [{"name": "Fish"}]}]}]})");
    SceneObject* fish = World::Find("Fish");
    EXPECT_EQ(fish->GetComponent<Probe>(), nullptr);
    // The search climbs from Fish past Group, which has no Probe, to Spawner.
    EXPECT_EQ(fish->GetComponentInParent<Probe>(), World::Find("Spawner")->GetComponent<Probe>());
    // This variant starts above the object: Spawner has a Probe of its own but no parent, so
    // nothing is found.
    EXPECT_EQ(World::Find("Spawner")->GetComponentInAncestors<Probe>(), nullptr);
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObjectsAndDropsTheOldScenesCalls) {
    // Adds the scene under a name for LoadScene to find later; its probe is created when that load
    // happens, not here.
    AddSceneText(R"({"objects": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]})",
                 "Second");
    LoadSceneText(kTwoProbes, "First");
    SceneObject* a = World::Find("A");
    World::KeepAcrossLoads(a);
    // Both objects have a call pending when the scene changes, and they differ in that A is kept
    // across loads.
    a->GetComponent<Probe>()->Invoke("Ping", 0.5f);
    World::Find("B")->GetComponent<Probe>()->Invoke("Ping", 0.5f);
    Probe::Journal().clear();
    World::LoadScene("Second");
    Frames(1);
    EXPECT_EQ(World::ActiveSceneName(), "Second");
    EXPECT_NE(World::Find("A"), nullptr);
    EXPECT_EQ(World::Find("B"), nullptr);
    EXPECT_EQ(JournalOf("create"), (Strings{"c.create"})) << "the kept object is not created again";
    EXPECT_EQ(rt().scheduler().pendingCount(), 1u) << "only the persistent object's call stays";
    Probe::Journal().clear();
    // Enough frames for the half second to pass. The single entry shows that A's call survived the
    // load and ran once, and that B's was dropped.
    Frames(40);
    EXPECT_EQ(JournalOf("ping"), (Strings{"a.ping"}));
}

TEST_F(Lifecycle, SceneLoadIsPerformedAtTheEndOfTheFrame) {
    AddSceneText(R"({"objects": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]})",
                 "Second");
    LoadSceneText(kTwoProbes, "First");
    Probe::Journal().clear();
    World::LoadScene("Second");
    EXPECT_NE(World::Find("A"), nullptr) << "the request waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(World::Find("A"), nullptr);
    EXPECT_NE(World::Find("C"), nullptr);
    // The old scene finishes its frame, late steps included, before its objects are disabled and
    // destroyed one at a time. The new scene is then created and started within the same frame,
    // but gets no update until the next.
    EXPECT_EQ(Probe::Journal(),
              (Strings{"a.update", "b.update", "a.late", "b.late", "a.disable", "a.destroy",
                       "b.disable", "b.destroy", "c.create", "c.enable", "c.start"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsItsStepsButItsObjectStaysActive) {
    LoadSceneText(kTwoProbes);
    Probe* a = World::Find("A")->GetComponent<Probe>();
    Probe::Journal().clear();
    // The disable callback runs inside this call, so its entry comes before those of the frame.
    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Probe::Journal(), (Strings{"a.disable", "b.update", "b.late"}));
    a->SetEnabled(true);
    Frames(1);
    // The journal was not cleared in between, so the first entry belongs to the frame in which A
    // was disabled. In the second frame A updates after B: enabling a component again puts it
    // behind those already running.
    EXPECT_EQ(JournalOf("update"), (Strings{"b.update", "b.update", "a.update"}));
}

TEST_F(Lifecycle, HandlesReadEmptyAfterTheirTargetIsGoneAndNeverAliasANewObject) {
    LoadSceneText(kTwoProbes);
    const ObjectRef a = World::Find("A")->ref();
    World::DestroyImmediate(a.get());
    Frames(1);
    // A new object might be given the place of the destroyed one, which is the case in which an
    // old handle could wrongly come back to life.
    SceneObject* fresh = World::CreateObject("New");
    EXPECT_FALSE(a);
    // Handles are compared rather than pointers, since a new object may reuse an old address.
    EXPECT_NE(a, fresh->ref());
}

}  // namespace
}  // namespace deepreef::testing
