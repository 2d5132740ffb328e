/*
 * Two change functions hand the tile back and forth: each passes its own link and picture to
 * ShowGame, along with the name of the other, which ShowGame schedules by Invoke. OnStart sets off
 * the first change, and every change after that comes from the one before. ChangeURL is what a
 * press opens, so it follows the latest change.
 */
#include "ads/sponser_urls.h"

#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace deepreef {

void SponserUrls::Reflect(TypeBuilder<SponserUrls>& t) {
    t.field("GameOneURL", &SponserUrls::GameOneURL);
    t.field("GameTwoURL", &SponserUrls::GameTwoURL);
    t.field("GameOneImage", &SponserUrls::GameOneImage);
    t.field("GameTwoImage", &SponserUrls::GameTwoImage);
    t.field("TIME", &SponserUrls::TIME);
    t.field("ChangeURL", &SponserUrls::ChangeURL);
    // These texts match the names that ShowGame receives for Invoke; keep both places in step.
    t.op("ChangeOneFunction", &SponserUrls::ChangeOneFunction);
    t.op("ChangeTwoFunction", &SponserUrls::ChangeTwoFunction);
    t.op("GameLinkBTnFunction", &SponserUrls::GameLinkBTnFunction);
}

void SponserUrls::OnStart() {
    if (object().GetComponent<Image>() == nullptr) {
        Log::Error(object().Path() +
                   ":SponserUrls: the object has no Image, so the tile's pictures cannot show; add "
                   "an Image next to it");
    }
    // A missing Image is only logged: the alternation still starts and the link keeps changing. An
    // inactive tile is not started here.
    if (object().activeInHierarchy()) ChangeOneFunction();
}

void SponserUrls::ChangeOneFunction() {
    ShowGame(GameOneURL, GameOneImage, "ChangeTwoFunction");
}

void SponserUrls::ChangeTwoFunction() {
    ShowGame(GameTwoURL, GameTwoImage, "ChangeOneFunction");
}

void SponserUrls::ShowGame(const std::string& url, const AssetRef<Sprite>& picture,
                           const char* next) {
    // An inactive tile schedules nothing: the alternation ends here for good.
    if (!object().activeInHierarchy()) return;
    ChangeURL = url;
    if (Image* image = object().GetComponent<Image>()) image->sprite = picture;
    // TIME is read at each change, so a new value counts from the next wait on. Each call
    // schedules one more change, so an extra call to a change function from elsewhere would start
    // a second chain beside the first.
    Invoke(next, TIME);
}

void SponserUrls::GameLinkBTnFunction() {
    if (object().activeInHierarchy()) Device::OpenUrl(ChangeURL);
}

}  // namespace deepreef
