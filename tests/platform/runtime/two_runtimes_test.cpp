// Two runtimes alive in one process (tests, fuzz targets) share nothing: each sees only its own
// cameras, renderers, lights, canvases, objects and script commands, whichever was started last.
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Expects `runtime` to be current, and every live thing the current runtime lists to belong to it
// (and some to be listed).
void ExpectOnlyLiveThingsOf(Runtime& runtime) {
    RuntimeContext& own = runtime.context();
    ASSERT_EQ(&RuntimeContext::Current(), &own);
    const Camera* camera = Camera::Active();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->context(), &own);
    ASSERT_FALSE(MeshRenderer::Running().empty());
    for (const MeshRenderer* r : MeshRenderer::Running()) EXPECT_EQ(&r->context(), &own);
    ASSERT_NE(Light::Active(), nullptr);
    EXPECT_EQ(&Light::Active()->context(), &own);
    std::vector<Canvas*> canvases;
    CollectCanvases(runtime.scenes(), canvases);
    ASSERT_FALSE(canvases.empty());
    for (const Canvas* c : canvases) EXPECT_EQ(&c->context(), &own);
}

TEST(TwoRuntimes, EachSeesOnlyItsOwnCamerasRenderersLightsAndCanvases) {
    Harness level({.scene = "GamePlay"});
    const std::size_t levelRenderers = MeshRenderer::Running().size();
    Harness menu({.scene = "MainMenu"});  // started last: current
    ExpectOnlyLiveThingsOf(menu.rt());
    EXPECT_NE(MeshRenderer::Running().size(), levelRenderers);

    level.rt().MakeCurrent();
    ExpectOnlyLiveThingsOf(level.rt());
    EXPECT_EQ(MeshRenderer::Running().size(), levelRenderers);

    // A frame makes its runtime current while it runs, then gives the other one back.
    menu.Frames(1);
    ExpectOnlyLiveThingsOf(level.rt());
}

TEST(TwoRuntimes, ObjectsAndReferencesOfOneAreInvisibleToTheOther) {
    Harness level({.scene = "GamePlay"});
    SceneObject* diver = World::FindWithTag("Player");
    ASSERT_NE(diver, nullptr);
    const ObjectRef ref(diver);
    Harness menu({.scene = "MainMenu"});
    EXPECT_EQ(World::FindWithTag("Player"), nullptr) << "the menu has no diver of its own";
    EXPECT_EQ(ref.get(), nullptr) << "a handle of one runtime resolves in no other";
    level.rt().MakeCurrent();
    EXPECT_EQ(ref.get(), diver);
}

TEST(TwoRuntimes, ScriptCommandsActOnTheirOwnRuntime) {
    Harness first({.scene = "MainMenu"});
    Harness second({.scene = "MainMenu"});
    first.Do("online off");
    EXPECT_FALSE(first.rt().device().online());
    EXPECT_TRUE(second.rt().device().online());
    second.Do("screen 800 600 portrait");
    EXPECT_EQ(second.rt().screen().width(), 800);
    EXPECT_NE(first.rt().screen().width(), 800);
}

TEST(TwoRuntimes, WhenTheCurrentOneGoesTheLastStartedOfTheOthersTakesOver) {
    auto first = std::make_unique<Harness>(HarnessOptions{.scene = "MainMenu"});
    auto second = std::make_unique<Harness>(HarnessOptions{.scene = "MainMenu"});
    RuntimeContext& firstContext = first->rt().context();
    first->rt().MakeCurrent();
    first.reset();  // the current one goes first: the other takes over
    EXPECT_EQ(&RuntimeContext::Current(), &second->rt().context());
    EXPECT_NE(&RuntimeContext::Current(), &firstContext);
    second.reset();
    EXPECT_EQ(RuntimeContext::CurrentOrNull(), nullptr);
}

}  // namespace
}  // namespace deepreef::testing
