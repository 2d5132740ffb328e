/*
 * Keeps the screen's size and orientation and tells running components when they change. The
 * static calls look up the current runtime's ScreenState every time, so a runtime must be current.
 */
#include "platform/device/screen.h"

#include "platform/scene/scene_manager.h"

namespace deepreef {

bool ScreenState::Resize(int width, int height, ScreenOrientation orientation) {
    // False here stops Screen::Resize before any notice: asking a fresh state for 1280 x 720,
    // LandscapeLeft, does nothing.
    if (width == width_ && height == height_ && orientation == orientation_) return false;
    width_ = width;
    height_ = height;
    orientation_ = orientation;
    return true;
}

int Screen::width() {
    return Current<ScreenState>().width();
}
int Screen::height() {
    return Current<ScreenState>().height();
}
ScreenOrientation Screen::orientation() {
    return Current<ScreenState>().orientation();
}
int Screen::sleepTimeout() {
    return Current<ScreenState>().sleepTimeout();
}
void Screen::SetSleepTimeout(int value) {
    Current<ScreenState>().SetSleepTimeout(value);
}

void Screen::Resize(int width, int height, ScreenOrientation orientation) {
    if (!Current<ScreenState>().Resize(width, height, orientation)) return;
    // Notices go to every running component; collect first, since a notice may change the tree.
    std::vector<Ref<Component>> targets;
    Current<SceneManager>().ForEachActive([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
        }
    });
    for (const Ref<Component>& t : targets) {
        // An earlier notice may have destroyed or disabled this component; the Ref then reads
        // null, where a raw pointer would dangle.
        if (Component* c = t.get(); c != nullptr && c->isActiveAndEnabled())
            c->OnScreenRectChanged();
    }
}

}  // namespace deepreef
