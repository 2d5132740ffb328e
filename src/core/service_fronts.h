// The screens' calls to the advert and analytics fronts. Each is carried out by the front's live
// instance; while a front is not live (no scene has created it) the call does nothing: no screen
// depends on an advert appearing or an event being sent. The fronts define these next to
// themselves, so that the screens reach them through this header only.
#pragma once

#include <functional>
#include <string_view>

namespace deepreef {
class Component;
}

namespace deepreef::fronts {

// Ad network B: the bottom banner and the interstitial.
void ShowBanner();
void HideBanner();
void RequestInterstitial();
void ShowInterstitial();
// A delayed named call on network B's front, which outlives the scene that asks for it.
void ShowInterstitialLater(float seconds);

// Ad network A's interstitial.
void ShowNetworkAInterstitial();

// The skippable video advert (network A's interstitial when no video is ready).
void ShowVideoAdvert();
// Call right after storing the reward code under "RewardedVideoType". False when no video
// started (no front, offline, none loaded yet): the screen tells the player.
bool ShowRewardedVideo();

// What a finished rewarded video does after the video front's store writes for its code (see
// reward_codes.h): the handler of that code, when one is set and its owner still lives. A
// controller sets the handlers of its codes when it starts (replacing any other owner's) and
// clears them when it is destroyed; a clear removes only that owner's handlers.
void SetRewardHandler(int code, const Component& owner, std::function<void()> handler);
void ClearRewardHandlers(const Component& owner);

void SendEvent(std::string_view name);
void SendEvent(std::string_view name, int number);

}  // namespace deepreef::fronts
