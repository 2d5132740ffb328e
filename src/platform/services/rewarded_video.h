// The rewarded-video service: full-screen video adverts shown from named placements ("video",
// skippable; "rewardedVideo", watched to the end for a reward).
//
//   Initialize(game id, test flag)  once; placements then start loading
//   IsSupported / IsInitialized     whether this platform has the service; whether it was set up
//   IsReady(placement)              an advert is loaded for it (needs the network and set-up)
//   GetPlacementContent(placement)  its content: none, a showable advert, or content of another
//                                   kind (which cannot be shown)
//   Show(content, options)          puts the advert on screen; `finish` is then called exactly
//                                   once, on the main loop, with failed, skipped or finished
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace deepreef {

// The end of a shown advert. The service's wire may carry other values; receivers ignore them.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

enum class ContentKind { Showable, Other };

struct PlacementContent {
    std::string placement;
    ContentKind kind = ContentKind::Showable;
    bool IsShowableAd() const { return kind == ContentKind::Showable; }
};

struct ShowOptions {
    std::function<void(ShowResult)> finish;  // may be empty
    std::function<void()> start;             // may be empty
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    // May throw when the service fails to set itself up.
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    [[nodiscard]] virtual bool IsSupported() const = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual bool IsReady(std::string_view placement) = 0;
    [[nodiscard]] virtual std::optional<PlacementContent> GetPlacementContent(
        std::string_view placement) = 0;
    virtual void Show(const PlacementContent& content, ShowOptions options) = 0;
};

// Game-code access to the current runtime's service.
struct RewardedVideo {
    static RewardedVideoService& Service();
    // The configured game identifier and test-mode flag ("" and false when no runtime is
    // running).
    [[nodiscard]] static std::string ConfiguredGameId();
    [[nodiscard]] static bool ConfiguredTestMode();
};

}  // namespace deepreef
