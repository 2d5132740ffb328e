#include "platform/device/device.h"

#include <sstream>

#include "platform/content/config.h"
#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

InternetReachability ConfiguredReachability(const Config& config) {
    const double value = config.GetNumber("device.reachability", 2);
    if (value == 0 || value == 1 || value == 2) return static_cast<InternetReachability>(value);
    std::ostringstream text;
    text << "config: \"device.reachability\" is " << value
         << "; it must be 0 (none), 1 (carrier data) or 2 (local network); using 2";
    Log::Error(text.str());
    return InternetReachability::ViaLocalNetwork;
}

}  // namespace

DeviceState::DeviceState(const Config& config, std::unique_ptr<UrlOpener> opener)
    : reachability_(ConfiguredReachability(config)),
      connected_(reachability_ == InternetReachability::NotReachable
                     ? InternetReachability::ViaLocalNetwork
                     : reachability_),
      opener_(std::move(opener)) {}

void DeviceState::SetOnline(bool online) {
    reachability_ = online ? connected_ : InternetReachability::NotReachable;
}

void DeviceState::OpenUrl(std::string_view url) {
    if (url.empty()) {
        Log::Error("device: asked to open an empty web address; nothing is opened");
        return;
    }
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
