/*
 * Opens addresses through SDL; a failure, which SDL_OpenURL signals with a nonzero result, is
 * logged and not passed back to the caller.
 */
#include <SDL.h>

#include "platform/device/url_opener.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

class SystemUrlOpener final : public UrlOpener {
public:
    void Open(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Error("device: the system could not open \"" + url + "\": " + SDL_GetError());
        }
    }
};

}  // namespace

std::unique_ptr<UrlOpener> MakeSystemUrlOpener() {
    return std::make_unique<SystemUrlOpener>();
}

}  // namespace deepreef
