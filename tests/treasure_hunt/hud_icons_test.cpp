// The play HUD's camera keys: stepping the views and switching the camera are told apart by
// their icons, whose pictures differ.
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/touch_key_button.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

// Walks the object tree of the play panel, notes for each touch key the sprite of an image on a
// direct child, and compares the pictures of two keys pixel by pixel. The walk must finish before
// the map is read. Looking up a key that was not found inserts a null pointer, which the
// assertions catch before anything is dereferenced.
TEST(TreasureHudIcons, TheViewsKeyAndTheCameraSwitchShowDifferentPictures) {
    TreasureRun run({.level = 0});
    std::map<VirtualKey, const Sprite*> icons;
    const std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
        if (const TouchKeyButton* key = o.GetComponent<TouchKeyButton>()) {
            for (const SceneObject* child : o.children()) {
                if (const Image* image = child->GetComponent<Image>()) {
                    icons[key->key] = image->sprite.get();
                }
            }
        }
        for (const SceneObject* child : o.children()) visit(*child);
    };
    visit(*run.controller().GamePlayPannel);
    const Sprite* views = icons[VirtualKey::NextView];
    const Sprite* camera = icons[VirtualKey::SwitchCamera];
    ASSERT_NE(views, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(views, camera);
    int differing = 0;
    for (int y = 0; y < views->height; ++y) {
        for (int x = 0; x < views->width; ++x) {
            // Only alpha counts, so the same shape in another colour is no difference.
            differing += views->PixelAt(x, y).a != camera->PixelAt(x, y).a;
        }
    }
    // A 64 by 64 icon would need at least 410 differing pixels.
    EXPECT_GT(differing, views->width * views->height / 10) << "the shapes differ, not a copy";
}

}  // namespace
}  // namespace deepreef::testing
