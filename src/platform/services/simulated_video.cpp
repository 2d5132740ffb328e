/*
 * Plays a rewarded-video service whose placements load again by themselves: Initialize starts a
 * load for each, DeliverDue completes it, Show uses it up and EndAdvert starts the next. One video
 * can be on screen at a time, and shown_ and shownOptions_ remember it from Show to EndAdvert. The
 * start and finish callbacks do not run inside the call that causes them; they are queued and run
 * by DeliverDue. Until Initialize succeeds nothing is ready and Show is refused.
 */
#include "platform/services/simulated_video.h"

#include <stdexcept>

#include "platform/content/config.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

// A missing key counts as showable, and so does unknown text once the error is logged. With "none"
// the placement still loads and IsReady can be true, but GetPlacementContent returns nothing.
std::optional<ContentKind> ContentFromConfig(const Config& config, const std::string& key) {
    const std::string kind = config.GetString(key, "showable");
    if (kind == "showable") return ContentKind::Showable;
    if (kind == "other") return ContentKind::Other;
    if (kind == "none") return std::nullopt;
    Log::Error("config: \"" + key + "\" is \"" + kind + "\"; it must be showable, other or none");
    return ContentKind::Showable;
}

// Takes an int because EndAdvert accepts results outside ShowResult; those are logged by number.
std::string ResultText(int result) {
    switch (result) {
        case static_cast<int>(ShowResult::Failed):
            return "failed";
        case static_cast<int>(ShowResult::Skipped):
            return "skipped";
        case static_cast<int>(ShowResult::Finished):
            return "finished";
        default:
            return "result " + std::to_string(result);
    }
}

}  // namespace

VideoSettings VideoSettings::FromConfig(const Config& config) {
    VideoSettings s;
    s.gameId = config.GetString("services.video.gameId");
    s.testMode = config.GetBool("services.video.testMode", false);
    s.supported = config.GetBool("services.video.supported", true);
    s.fillRate = config.GetNumber("services.video.fillRate", 1.0);
    s.loadDelay = static_cast<float>(config.GetNumber("services.video.loadDelay", 2.0));
    s.initError = config.GetString("services.video.initError");
    for (int i = 0;; ++i) {
        const std::string key = "services.video.placements." + std::to_string(i);
        // The list ends at the first index without a name, so entries 0, 1 and 3 give two
        // placements.
        if (!config.Has(key + ".name")) break;
        VideoPlacementSettings p;
        p.name = config.GetString(key + ".name");
        p.content = ContentFromConfig(config, key + ".content");
        p.skippable = config.GetBool(key + ".skippable", false);
        p.countdownSeconds = static_cast<float>(config.GetNumber(key + ".countdown", 15));
        s.placements.push_back(std::move(p));
    }
    return s;
}

SimulatedVideo::SimulatedVideo(VideoSettings settings, const Clock& clock,
                               const DeviceState& device, AdvertScreen& screen,
                               ServiceCallLog& calls)
    : SimulatedService("video.", settings.fillRate, 8, clock, device, screen, calls),
      settings_(std::move(settings)) {}

// The first of two equal names wins. The pointer is into placements_, which Initialize fills once,
// so shown_ can keep one for the whole show.
SimulatedVideo::Placement* SimulatedVideo::Find(std::string_view name) {
    for (Placement& p : placements_) {
        if (p.settings.name == name) return &p;
    }
    return nullptr;
}

void SimulatedVideo::Initialize(std::string_view gameId, bool testMode) {
    Record("Initialize(" + std::string(gameId) + (testMode ? ", test" : "") + ")");
    // Thrown before any state is set, so a failed call leaves the service uninitialised and may be
    // repeated.
    if (!settings_.initError.empty()) throw std::runtime_error(settings_.initError);
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    placements_.clear();
    for (const VideoPlacementSettings& s : settings_.placements) {
        placements_.push_back({s});
        StartLoad(placements_.back(), now());
    }
}

void SimulatedVideo::StartLoad(Placement& p, double at) {
    p.loading = true;
    p.filled = false;
    // With a delay of 2.0, a load started at 40.0 falls due at 42.0.
    p.readyAt = at + settings_.loadDelay;
}

bool SimulatedVideo::IsReady(std::string_view placement) {
    const Placement* p = Find(placement);
    // Being online is tested at each call and not stored, so a loaded video is unready while
    // offline and ready again afterwards without a new load.
    const bool ready = initialized_ && online() && p != nullptr && p->filled && !p->showing;
    Record("IsReady(" + std::string(placement) + ") -> " + (ready ? "true" : "false"));
    return ready;
}

std::optional<PlacementContent> SimulatedVideo::GetPlacementContent(std::string_view placement) {
    const Placement* p = Find(placement);
    const bool loaded = initialized_ && online() && p != nullptr && p->filled && !p->showing;
    if (!loaded || !p->settings.content) {
        Record("GetPlacementContent(" + std::string(placement) + ") -> none");
        return std::nullopt;
    }
    const ContentKind kind = *p->settings.content;
    Record("GetPlacementContent(" + std::string(placement) + ") -> " +
           (kind == ContentKind::Showable ? "showable" : "other"));
    return PlacementContent{std::string(placement), kind};
}

void SimulatedVideo::Show(const PlacementContent& content, ShowOptions options) {
    Record("Show(" + content.placement + ")");
    Placement* p = Find(content.placement);
    // Tested afresh, as the content may be old: the device can have gone offline or the video been
    // shown since GetPlacementContent.
    const bool showable = content.IsShowableAd() && p != nullptr && initialized_ && online() &&
                          p->filled && !p->showing;
    if (!showable || screen().showing()) {
        Record("Show(" + content.placement + ") refused: " +
               (screen().showing() ? "another advert is on screen" : "nothing loaded to show"));
        // A refused show still reports Failed, at a later delivery, and its start callback is not
        // run.
        if (options.finish) Later([finish = options.finish] { finish(ShowResult::Failed); });
        return;
    }
    p->showing = true;
    p->filled = false;
    shown_ = p;
    shownOptions_ = std::move(options);
    screen().Put({AdvertSource::RewardedVideo, p->settings.name, now(),
                  p->settings.countdownSeconds, p->settings.skippable},
                 *this);
    if (shownOptions_.start) Later(shownOptions_.start);
}

void SimulatedVideo::OnAdvertTouch(AdvertTouch touch) {
    if (shown_ == nullptr) return;
    if (touch == AdvertTouch::Skip && shown_->settings.skippable) {
        EndAdvert(static_cast<int>(ShowResult::Skipped));
    } else if (touch == AdvertTouch::Close) {
        // Closed before its countdown ends, a video counts as skipped and grants nothing.
        const bool watched = screen().CountdownLeft(now()) <= 0;
        // With a countdown of 15, closing after 10 seconds leaves 5 and gives Skipped; after 15 it
        // gives Finished.
        EndAdvert(static_cast<int>(watched ? ShowResult::Finished : ShowResult::Skipped));
    }
}

bool SimulatedVideo::EndAdvert(int result) {
    if (shown_ == nullptr || !screen().Shows(AdvertSource::RewardedVideo)) return false;
    Record("ends " + shown_->settings.name + ": " + ResultText(result));
    screen().Remove();
    shown_->showing = false;
    StartLoad(*shown_, now());
    shown_ = nullptr;
    // Taken out of shownOptions_ and queued, so finish runs once, after the screen has been freed
    // and the state reset.
    if (auto finish = std::move(shownOptions_.finish)) {
        Later([finish = std::move(finish), result] { finish(static_cast<ShowResult>(result)); });
    }
    shownOptions_ = {};
    return true;
}

void SimulatedVideo::DeliverDue(double at) {
    // Loads complete before callbacks run, so a callback that asks IsReady sees what loaded in
    // this pass.
    for (Placement& p : placements_) {
        if (!p.loading || !IsDue(p.readyAt, at)) continue;
        // Decided when the load completes: offline or without fill, it tries again.
        const bool found = online() && fill().NextLoadFills();
        if (found) {
            p.loading = false;
            p.filled = true;
            RecordAt(at, p.settings.name + " loaded");
        } else {
            // A failed try reports nothing and repeats after the delay: offline at 10.0 with a
            // delay of 2.0, it tries again at 12.0.
            p.readyAt = at + settings_.loadDelay;
        }
    }
    // Callbacks queued while these run wait for the next delivery.
    const auto queuedBefore = pending().mark();
    while (auto callback = pending().TakeDue(at, queuedBefore)) callback->work();
}

}  // namespace deepreef
