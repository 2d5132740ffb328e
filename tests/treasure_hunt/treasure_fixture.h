// The shipped "GamePlay" scene booted through the harness with a chosen mode, level and diver,
// and readers for what the treasure-hunt tests look at: the controller, its panels and
// parameters, the play state, the route of the running level, the front calls and the
// analytics events.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/play_state.h"
#include "core/progress_store.h"
#include "platform/scene/scene_object.h"
#include "platform/services/services.h"
#include "support/harness.h"
#include "treasure_hunt/canvas_mannager.h"
#include "treasure_hunt/timer.h"

namespace deepreef::testing {

struct TreasureStart {
    int mode = 1;                                     // "LevelMode"
    int level = 0;                                    // "MyLevel"
    int diver = 0;                                    // "BikeNumber"
    std::vector<std::pair<std::string, int>> more{};  // further store values
};

inline HarnessOptions TreasureOptions(const TreasureStart& start) {
    HarnessOptions o;
    o.scene = "GamePlay";
    o.store = {{"LevelMode", start.mode}, {"MyLevel", start.level}, {"BikeNumber", start.diver}};
    o.store.insert(o.store.end(), start.more.begin(), start.more.end());
    return o;
}

// The route object of level n ("Levels/Level06" for level 5).
inline std::string RoutePath(int level) {
    const std::string number = std::to_string(level + 1);
    return "Levels/Level" + std::string(number.size() < 2 ? "0" : "") + number;
}

inline std::string DiverPath(int diver) {
    const std::string number = std::to_string(diver);
    return "Divers/Diver" + std::string(number.size() < 2 ? "0" : "") + number;
}

// A booted treasure-hunt scene; its first frame has run (creation and starts are done).
class TreasureRun {
public:
    explicit TreasureRun(const TreasureStart& start = {})
        : h(TreasureOptions(start)), start_(start) {
        h.Frames(1);
    }

    Harness h;

    CanvasMannager& controller() {
        CanvasMannager* c = CanvasMannager::Instance.get();
        EXPECT_NE(c, nullptr) << "no live treasure-hunt controller";
        return *c;
    }
    // Shown in the scene, or switched on (its own flag, whatever its parents).
    bool Shown(const ObjectRef& ref) { return ref && ref->activeInHierarchy(); }
    bool On(const ObjectRef& ref) { return ref && ref->activeSelf(); }
    bool Flag(std::string_view parameter) {
        return controller().MyCanvasAnimator->GetBool(parameter);
    }
    // The countdown text, shown or not.
    std::string Clock() {
        const Timer* timer = controller().object().GetComponent<Timer>();
        return timer != nullptr && timer->timertext ? timer->timertext->text : "<no clock>";
    }
    // Whether a line of this level containing `part` was logged.
    bool Logged(LogLevel level, std::string_view part) {
        for (const LogLine& line : h.log().lines()) {
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string Diver() { return DiverPath(start_.diver); }

    void Play() { h.Press("op:CanvasMannager.PlayBtnFunction"); }
    // Moves the diver onto an object (a checkpoint, a tank, the chest) and runs frames until the
    // physics step has seen it there.
    void SwimTo(std::string_view path) {
        h.Do("place " + Diver() + " at " + std::string(path));
        h.Frames(2);
    }
    // Puts the diver (and with it the follow camera) deep under water or back at the surface.
    void Dive() {
        h.Do("place " + Diver() + " 0 -12 -20");
        h.Frames(3);
    }
    void Surface() {
        h.Do("place " + Diver() + " 0 1 0");
        h.Frames(3);
    }

    // Ends the full-screen advert on screen, if any, as its close or finish would.
    void DismissAdvert() { testing::DismissAdvert(h); }
    // Uses the reward control bound to `operation` and watches its video to the end; the grant
    // has been made when this returns.
    void WatchRewardedVideo(std::string_view operation) {
        DismissAdvert();
        h.Press("op:CanvasMannager." + std::string(operation));
        const AdvertOnScreen* advert = h.rt().services().screen().current();
        ASSERT_TRUE(advert != nullptr && advert->placement == "rewardedVideo")
            << "no rewarded video on screen after " << operation;
        h.Do("video finish");
    }

    // Front calls since the last ClearCalls, oldest first.
    std::vector<std::string> Calls() { return h.rt().services().calls().Texts(); }
    void ClearCalls() { h.rt().services().calls().Clear(); }
    std::size_t Count(std::string_view call) {
        std::size_t n = 0;
        for (const std::string& c : Calls()) n += c == call ? 1 : 0;
        return n;
    }
    // Analytics events as "Name" or "Name=number".
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : h.rt().services().simulatedAnalytics().events()) {
            std::string text = e.name;
            for (const auto& [key, value] : e.parameters) text += "=" + std::to_string(value);
            out.push_back(text);
        }
        return out;
    }
    bool HasEvent(std::string_view text) {
        for (const std::string& e : Events()) {
            if (e == text) return true;
        }
        return false;
    }

private:
    TreasureStart start_;
};

}  // namespace deepreef::testing
