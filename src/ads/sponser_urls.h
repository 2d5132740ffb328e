// SponserUrls: a self-running promotion tile. It alternates between two promoted games every
// TIME seconds, changing its picture (the Image on the same object) and its link together, and
// opens the link of the game shown when pressed (bind the tile's Button to GameLinkBTnFunction).
// The alternation starts when the tile starts and stops for good at the first change that finds
// the tile inactive in the scene.
#pragma once

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace deepreef {

class SponserUrls : public Component {
public:
    std::string GameOneURL;
    std::string GameTwoURL;
    AssetRef<Sprite> GameOneImage;
    AssetRef<Sprite> GameTwoImage;
    float TIME = 5;
    std::string ChangeURL;  // the link of the game shown; empty until the first change

    void OnStart() override;

    void ChangeOneFunction();
    void ChangeTwoFunction();
    void GameLinkBTnFunction();

    static void Reflect(TypeBuilder<SponserUrls>& t);

private:
    void ShowGame(const std::string& url, const AssetRef<Sprite>& picture, const char* next);
};

}  // namespace deepreef
