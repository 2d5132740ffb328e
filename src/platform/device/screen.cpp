#include "platform/device/screen.h"

#include "platform/loop/runtime.h"

namespace deepreef {

bool ScreenState::Resize(int width, int height, ScreenOrientation orientation) {
    if (width == width_ && height == height_ && orientation == orientation_) return false;
    width_ = width;
    height_ = height;
    orientation_ = orientation;
    return true;
}

int Screen::width() { return Runtime::Current().screen().width(); }
int Screen::height() { return Runtime::Current().screen().height(); }
ScreenOrientation Screen::orientation() { return Runtime::Current().screen().orientation(); }
int Screen::sleepTimeout() { return Runtime::Current().screen().sleepTimeout(); }
void Screen::SetSleepTimeout(int value) { Runtime::Current().screen().SetSleepTimeout(value); }

void Screen::Resize(int width, int height, ScreenOrientation orientation) {
    Runtime& rt = Runtime::Current();
    if (!rt.screen().Resize(width, height, orientation)) return;
    // Notices go to every running component; collect first, since a notice may change the tree.
    std::vector<Ref<Component>> targets;
    rt.scenes().ForEachActive([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
        }
    });
    for (const Ref<Component>& t : targets) {
        if (Component* c = t.get(); c != nullptr && c->isActiveAndEnabled()) c->OnScreenRectChanged();
    }
}

}  // namespace deepreef
