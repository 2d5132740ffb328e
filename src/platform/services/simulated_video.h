// The simulated rewarded-video service. Everything happens in game time on the main loop:
// Initialize starts a load for each configured placement; a load completes `loadDelay` seconds
// later and finds an advert when the device is online and the fill policy says so (otherwise it
// tries again, one attempt a frame at most). A shown advert stays on the advert screen until a
// touch or a script ends it; the finish callback is then delivered at the services' point of the
// frame (Runtime::RunFrame), and the placement loads again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/advert_screen.h"
#include "platform/services/rewarded_video.h"
#include "platform/services/simulated_service.h"

namespace deepreef {

class Config;

struct VideoPlacementSettings {
    std::string name;
    std::optional<ContentKind> content = ContentKind::Showable;  // empty: fetches no content
    bool skippable = false;
    float countdownSeconds = 15;
};

struct VideoSettings {
    std::string gameId;
    bool testMode = false;  // the video front asks for test adverts by default
    bool supported = true;
    double fillRate = 1.0;
    float loadDelay = 2.0f;
    std::string initError;  // non-empty: Initialize fails with this text
    std::vector<VideoPlacementSettings> placements;

    [[nodiscard]] static VideoSettings FromConfig(const Config& config);
};

// Its pending work is the callbacks owed to the front: each is due when it is queued and runs at
// the next delivery.
class SimulatedVideo final : public RewardedVideoService,
                             public AdvertOwner,
                             public SimulatedService<std::function<void()>> {
public:
    SimulatedVideo(VideoSettings settings, const Clock& clock, const DeviceState& device,
                   AdvertScreen& screen, ServiceCallLog& calls);

    void Initialize(std::string_view gameId, bool testMode) override;
    [[nodiscard]] bool IsSupported() const override { return settings_.supported; }
    [[nodiscard]] bool IsInitialized() const override { return initialized_; }
    [[nodiscard]] bool IsReady(std::string_view placement) override;
    [[nodiscard]] std::optional<PlacementContent> GetPlacementContent(
        std::string_view placement) override;
    void Show(const PlacementContent& content, ShowOptions options) override;

    void OnAdvertTouch(AdvertTouch touch) override;
    // Ends the advert on screen with `result` (a value of ShowResult, or any other value the
    // wire could carry); false when no video is on screen.
    bool EndAdvert(int result);
    // Completes loads that are due and delivers due callbacks (main loop).
    void DeliverDue(double now);

    VideoSettings& settings() { return settings_; }
    const std::string& initializedGameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    struct Placement {
        VideoPlacementSettings settings;
        bool loading = false;
        double readyAt = 0;
        bool filled = false;
        bool showing = false;
    };
    [[nodiscard]] Placement* Find(std::string_view name);
    void StartLoad(Placement& p, double now);
    void Later(std::function<void()> callback) { pending().Put(now(), std::move(callback)); }

    VideoSettings settings_;
    std::vector<Placement> placements_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    Placement* shown_ = nullptr;
    ShowOptions shownOptions_;
};

}  // namespace deepreef
