// Hand-made scenes holding the service fronts, on a fresh runtime with a memory store, and helpers
// that read what the fronts asked of the simulated services.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/my_admob_ads_manager.h"
#include "ads/my_face_book_ad_mannager.h"
#include "analytics/my_analaytic.h"
#include "core/progress_store.h"
#include "platform/device/device.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "support/harness.h"

namespace deepreef::testing {

// One scene object per front, named after what it serves.
inline std::string FrontsScene(bool video, bool networkA, bool networkB, bool analytics,
                               std::string_view suffix = "") {
    std::string objects;
    auto add = [&](bool wanted, std::string_view name, std::string_view type) {
        if (!wanted) return;
        if (!objects.empty()) objects += ",\n";
        objects += R"({"name": ")" + std::string(name) + std::string(suffix) +
                   R"(", "components": [{"type": ")" + std::string(type) + R"("}]})";
    };
    add(video, "Video", "Ads_Manager");
    add(networkA, "NetworkA", "MyAdmobAds_Manager");
    add(networkB, "NetworkB", "MyFaceBookAdMannager");
    add(analytics, "Analytics", "MyAnalaytic");
    return "{\"objects\": [" + objects + "]}";
}

class AdsFixture : public RuntimeFixture {
public:
    // Open to the lambdas of test tables.
    using RuntimeFixture::Frames;
    using RuntimeFixture::rt;

    Services& services() { return rt().services(); }
    SimulatedVideo& video() { return services().simulatedVideo(); }
    SimulatedNetworkA& networkA() { return services().simulatedNetworkA(); }
    SimulatedNetworkB& networkB() { return services().simulatedNetworkB(); }
    AdvertScreen& screen() { return services().screen(); }

    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

    // Service calls recorded since the last ClearCalls, oldest first.
    std::vector<std::string> Calls() { return services().calls().Texts(); }
    void ClearCalls() { services().calls().Clear(); }
    std::size_t CountCalls(std::string_view text) {
        const auto calls = Calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), text));
    }
    // The calls that start with `prefix`.
    std::vector<std::string> CallsStartingWith(std::string_view prefix) {
        std::vector<std::string> found;
        for (const std::string& c : Calls()) {
            if (c.rfind(prefix, 0) == 0) found.push_back(c);
        }
        return found;
    }
    // Index of the first call equal to `text` (the number of calls when there is none).
    std::size_t IndexOfCall(std::string_view text) {
        const auto calls = Calls();
        return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), text) -
                                        calls.begin());
    }
};

}  // namespace deepreef::testing
