/*
 * Answers how the device is connected, switches it between online and offline, and screens web
 * addresses before handing them to an opener. The starting connection comes from the config. The
 * static Device and Application calls hold no state here; they forward to the current DeviceState.
 */
#include "platform/device/device.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/content/config.h"
#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

InternetReachability ConfiguredReachability(const Config& config) {
    const double value = config.GetNumber("device.reachability", 2);
    // Comparing before the cast lets only exact values through: 1.5 or NaN matches none and falls
    // to the error and the default.
    if (value == 0 || value == 1 || value == 2) return static_cast<InternetReachability>(value);
    std::ostringstream text;
    text << "config: \"device.reachability\" is " << value
         << "; it must be 0 (none), 1 (carrier data) or 2 (local network); using 2";
    Log::Error(text.str());
    return InternetReachability::ViaLocalNetwork;
}

}  // namespace

// connected_ is what going online restores, so it is never NotReachable: a configured 0 starts
// offline and comes back as ViaLocalNetwork. Its initializer reads reachability_, which must
// therefore be declared first in the class.
DeviceState::DeviceState(const Config& config, std::unique_ptr<UrlOpener> opener)
    : reachability_(ConfiguredReachability(config)),
      connected_(reachability_ == InternetReachability::NotReachable
                     ? InternetReachability::ViaLocalNetwork
                     : reachability_),
      opener_(std::move(opener)) {}

void DeviceState::SetOnline(bool online) {
    reachability_ = online ? connected_ : InternetReachability::NotReachable;
}

bool IsWebAddress(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon + 3 == url.size()) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and count as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

void DeviceState::OpenUrl(std::string_view url) {
    if (url.empty()) {
        Log::Error("device: asked to open an empty web address; nothing is opened");
        return;
    }
    // Anything else (a local file, a script, an option for the opener) is not a link to follow.
    if (!IsWebAddress(url)) {
        Log::Error("device: refused to open \"" + std::string(url) +
                   "\": only http:// and https:// addresses are opened");
        return;
    }
    // Only accepted addresses are recorded, before the opener runs.
    openedUrls_.emplace_back(url);
    opener_->Open(openedUrls_.back());
}

InternetReachability Device::internetReachability() {
    return Current<DeviceState>().reachability();
}

void Device::OpenUrl(std::string_view url) {
    Current<DeviceState>().OpenUrl(url);
}

void Application::Quit() {
    Current<DeviceState>().RequestQuit();
}

}  // namespace deepreef
