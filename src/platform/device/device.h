// The device services other than the screen (platform/device/screen.h): internet reachability,
// opening a web address, the request to quit. The runtime owns one DeviceState; game code uses the
// Device and Application facades.
//
// Reachability starts from the settings ("device.reachability": 0 none, 1 carrier data, 2 local
// network) and headless scripts switch it with `at T online on|off`. Opening an address hands it
// unchanged to the URL opener (the system's in a window; none in headless runs); an empty address,
// and any address that is not http:// or https:// (with no control characters), is logged and
// ignored. Every address handed over is also kept, oldest first, for tests and run
// reports.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/url_opener.h"

namespace deepreef {

class Config;

enum class InternetReachability { NotReachable = 0, ViaCarrierData = 1, ViaLocalNetwork = 2 };

// True for an http:// or https:// address with something after the scheme and no control
// characters: the only addresses the device opens.
[[nodiscard]] bool IsWebAddress(std::string_view url);

class DeviceState {
public:
    DeviceState(const Config& config, std::unique_ptr<UrlOpener> opener);

    InternetReachability reachability() const { return reachability_; }
    bool online() const { return reachability_ != InternetReachability::NotReachable; }
    void SetReachability(InternetReachability value) { reachability_ = value; }
    // On: the configured connection (the local network when the settings say none); off: none.
    void SetOnline(bool online);

    // Hands `url` to the opener as it is; an empty or non-web address is logged and ignored.
    void OpenUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }

    // The game asked to quit: the run ends after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    InternetReachability reachability_;
    InternetReachability connected_;  // what "online on" restores
    std::unique_ptr<UrlOpener> opener_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
};

// Game-code access to the current runtime's device.
struct Device {
    [[nodiscard]] static InternetReachability internetReachability();
    static void OpenUrl(std::string_view url);
};

struct Application {
    // Ends the run after the current frame.
    static void Quit();
};

}  // namespace deepreef
