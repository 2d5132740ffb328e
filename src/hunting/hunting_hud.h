// HuntingHud: what a hunting level tells the player as it happens, on top of the controller's
// panels. A kill counter ("3 / 8", KillCounterFormat with {kills} and {target}) that ticks on
// every kill, with the kill's coins ("+10", CoinPopupFormat) rising from where the creature was;
// a short flash on a creature that is hit; a red edge on the side a creature comes from when it
// starts to chase the diver; and a sound for each of these, for every shot and for the level
// cleared. The creatures and the controller report to Instance; shots are read off the diver's
// weapon. Nothing here changes the level's rules.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace deepreef {

class HuntingHud : public Component {
public:
    // The HUD of the hunting scene now running (set at start).
    static inline Ref<HuntingHud> Instance;

    Ref<Text> KillCounter;
    std::string KillCounterFormat = "{kills} / {target}";
    std::vector<Ref<Text>> CoinPopups;  // a small pool, reused oldest first
    std::string CoinPopupFormat = "+{}";
    float popupSeconds = 1.0f;
    float popupRise = 80;  // canvas units over the popup's life
    ObjectRef DangerLeft;
    ObjectRef DangerRight;
    float dangerSeconds = 1.5f;
    Color hitFlashColor{1, 0.35f, 0.3f, 1};
    float hitFlashSeconds = 0.12f;
    Ref<AudioSource> Sounds;
    AssetRef<AudioClip> ShotClip;
    AssetRef<AudioClip> HitClip;
    AssetRef<AudioClip> KillClip;
    AssetRef<AudioClip> BiteClip;
    AssetRef<AudioClip> ClearClip;
    AssetRef<AudioClip> DangerClip;

    int kills() const { return kills_; }

    // A creature was hit and lives on (or dies: CreatureKilled follows).
    void CreatureHit(SceneObject& creature);
    // A creature died at `where`, paying `coins`; `cleared` when it was the last one needed.
    void CreatureKilled(vec3 where, int coins, bool cleared);
    // A creature at `where` started to chase the diver.
    void ChaseStarted(vec3 where);
    // A creature bit the diver.
    void DiverBitten();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<HuntingHud>& t);

private:
    static constexpr std::size_t kMaxFlashes = 8;
    struct Flash {
        Ref<MeshRenderer> renderer;
        Color restore{1, 1, 1, 1};
        float left = 0;
    };
    struct Popup {
        vec3 where{0};
        float age = 0;
        bool live = false;
    };

    void Play(const AssetRef<AudioClip>& clip) const;
    void ShowCount() const;
    void UpdatePopups(float dt);
    void UpdateFlashes(float dt);
    void UpdateShots();
    const SceneObject* Diver() const;

    int kills_ = 0;
    int target_ = 0;
    int shotsHeard_ = 0;
    float dangerLeft_ = 0;
    std::size_t nextPopup_ = 0;
    std::vector<Popup> popups_;
    std::array<Flash, kMaxFlashes> flashes_{};
};

}  // namespace deepreef
