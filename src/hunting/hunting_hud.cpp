/*
 * Turns reports from the level into short-lived sounds, colours and labels. Methods such as
 * CreatureHit, CreatureKilled and ChaseStarted start an effect and set its state; OnUpdate ages
 * the effects by the frame time and undoes them when they run out. Shots are not reported but
 * polled from the weapon's counter. OnStart has to run before the first kill, because it reads the
 * target and sizes the popup states that go with CoinPopups.
 */
#include "hunting/hunting_hud.h"

#include <algorithm>

#include "core/progress_store.h"
#include "hunting/my_shooting_mannager.h"
#include "platform/device/screen.h"
#include "platform/kits/first_person_shooter.h"
#include "platform/loop/time.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace deepreef {
namespace {

// Only the first occurrence of the key is replaced; a text without it stays as it is.
void Replace(std::string& text, std::string_view key, int value) {
    if (const std::size_t at = text.find(key); at != std::string::npos) {
        text.replace(at, key.size(), std::to_string(value));
    }
}

// Where `world` shows on the screen, in pixels from the top left; false behind the camera.
bool ScreenPoint(vec3 world, vec2& out) {
    const Camera* camera = Camera::Active();
    const int width = Screen::width();
    const int height = Screen::height();
    if (camera == nullptr || width <= 0 || height <= 0) return false;
    const glm::vec4 clip = camera->Projection(static_cast<float>(width) / height) * camera->View() *
                           glm::vec4(world, 1);
    // At or behind the camera's plane w is not positive, and dividing by it would fail or mirror
    // the point onto the screen.
    if (clip.w <= 0) return false;
    const vec2 ndc = vec2(clip) / clip.w;
    // Maps -1..1 to pixels and flips y, which points up in clip space. On a 1920 x 1080 screen,
    // (0, 0) becomes (960, 540) and a y of 1 becomes 0, the top row.
    out = {(ndc.x + 1) * 0.5f * width, (1 - ndc.y) * 0.5f * height};
    return true;
}

// Every MeshRenderer of `o` and of the objects under it, as long as `visit` wants more.
template <class Visit>
bool ForEachRenderer(SceneObject& o, Visit& visit) {
    // A false from visit ends the whole walk, since each level of the recursion passes it up.
    if (MeshRenderer* r = o.GetComponent<MeshRenderer>(); r != nullptr && !visit(*r)) return false;
    for (SceneObject* child : o.children()) {
        if (!ForEachRenderer(*child, visit)) return false;
    }
    return true;
}

}  // namespace

void HuntingHud::Reflect(TypeBuilder<HuntingHud>& t) {
    using H = HuntingHud;
    t.field("KillCounter", &H::KillCounter);
    t.field("KillCounterFormat", &H::KillCounterFormat);
    t.field("CoinPopups", &H::CoinPopups);
    t.field("CoinPopupFormat", &H::CoinPopupFormat);
    t.field("popupSeconds", &H::popupSeconds);
    t.field("popupRise", &H::popupRise);
    t.field("DangerLeft", &H::DangerLeft);
    t.field("DangerRight", &H::DangerRight);
    t.field("dangerSeconds", &H::dangerSeconds);
    t.field("hitFlashColor", &H::hitFlashColor);
    t.field("hitFlashSeconds", &H::hitFlashSeconds);
    t.field("Sounds", &H::Sounds);
    t.field("ShotClip", &H::ShotClip);
    t.field("HitClip", &H::HitClip);
    t.field("KillClip", &H::KillClip);
    t.field("BiteClip", &H::BiteClip);
    t.field("ClearClip", &H::ClearClip);
    t.field("DangerClip", &H::DangerClip);
}

void HuntingHud::OnStart() {
    Instance = this;
    target_ = ProgressStore::GetInt(keys::TotalFish);
    // popups_[i] holds the state of CoinPopups[i], so both must keep the same size.
    popups_.assign(CoinPopups.size(), Popup{});
    for (const Ref<Text>& popup : CoinPopups) {
        if (const Text* text = popup.get()) text->object().SetActive(false);
    }
    if (SceneObject* edge = DangerLeft.get()) edge->SetActive(false);
    if (SceneObject* edge = DangerRight.get()) edge->SetActive(false);
    ShowCount();
}

void HuntingHud::OnDestroy() {
    // Another HUD may have taken Instance already, and it must not be cleared by this one going
    // away.
    if (Instance.get() == this) Instance = nullptr;
}

void HuntingHud::OnUpdate() {
    const float dt = Time::deltaTime();
    UpdateShots();
    UpdateFlashes(dt);
    UpdatePopups(dt);
    // dangerLeft_ is the time left, shared by both edges. A new chase restarts it, so an edge lit
    // earlier stays on until the later chase's time is up.
    if (dangerLeft_ > 0) {
        dangerLeft_ -= dt;
        if (dangerLeft_ <= 0) {
            if (SceneObject* edge = DangerLeft.get()) edge->SetActive(false);
            if (SceneObject* edge = DangerRight.get()) edge->SetActive(false);
        }
    }
}

const SceneObject* HuntingHud::Diver() const {
    const MyShootingMannager* level = MyShootingMannager::Instance.get();
    return level != nullptr ? level->MyCurrentPlayer.get() : nullptr;
}

void HuntingHud::UpdateShots() {
    const SceneObject* diver = Diver();
    const FirstPersonShooter* shooter =
        diver != nullptr ? diver->GetComponent<FirstPersonShooter>() : nullptr;
    if (shooter == nullptr) return;
    // Several shots within one frame make one sound. A count lower than the last one, as from
    // another weapon, is taken over silently.
    if (shooter->shotsFired() > shotsHeard_) Play(ShotClip);
    shotsHeard_ = shooter->shotsFired();
}

void HuntingHud::CreatureHit(SceneObject& creature) {
    Play(HitClip);
    auto flash = [this](MeshRenderer& renderer) {
        Flash* free = nullptr;
        for (Flash& f : flashes_) {
            // Hit again while it flashes: it flashes longer and keeps its own colour to go back to.
            if (f.left > 0 && f.renderer.get() == &renderer) {
                f.left = hitFlashSeconds;
                return true;
            }
            // The search goes on after a free slot is found, because a later slot may already hold
            // this renderer.
            if (f.left <= 0 && free == nullptr) free = &f;
        }
        // With all slots busy the walk stops, and the renderers not yet visited keep their colour.
        if (free == nullptr) return false;
        *free = {&renderer, renderer.color, hitFlashSeconds};
        renderer.color = hitFlashColor;
        return true;
    };
    ForEachRenderer(creature, flash);
}

void HuntingHud::UpdateFlashes(float dt) {
    for (Flash& f : flashes_) {
        if (f.left <= 0) continue;
        f.left -= dt;
        if (f.left > 0) continue;
        if (MeshRenderer* renderer = f.renderer.get()) renderer->color = f.restore;
        // Frees the slot, even when the renderer was destroyed during the flash.
        f.renderer = nullptr;
    }
}

void HuntingHud::CreatureKilled(vec3 where, int coins, bool cleared) {
    // The clearing kill fills the counter even if fewer kills were counted here: with a target of
    // 8 and 5 kills so far, max(6, 8) shows 8.
    kills_ = cleared ? std::max(kills_ + 1, target_) : kills_ + 1;
    ShowCount();
    Play(cleared ? ClearClip : KillClip);
    if (popups_.empty()) return;
    // Goes round the pool: with 3 popups the slots run 0, 1, 2, 0. A popup still showing in the
    // slot is overwritten.
    const std::size_t i = nextPopup_ % popups_.size();
    nextPopup_ = i + 1;
    Text* text = CoinPopups[i].get();
    if (text == nullptr) return;
    std::string label = CoinPopupFormat;
    Replace(label, "{}", coins);
    text->SetText(label);
    popups_[i] = {where, 0, true};
    text->object().SetActive(true);
}

void HuntingHud::UpdatePopups(float dt) {
    for (std::size_t i = 0; i < popups_.size(); ++i) {
        Popup& p = popups_[i];
        Text* text = CoinPopups[i].get();
        if (!p.live || text == nullptr) continue;
        p.age += dt;
        vec2 screen;
        // A popup whose place falls behind the camera ends for good; it does not return when the
        // player turns back.
        if (p.age >= popupSeconds || !ScreenPoint(p.where, screen)) {
            p.live = false;
            text->object().SetActive(false);
            continue;
        }
        // The screen point is in pixels and anchoredPosition in canvas units: at scale 2, pixel
        // 960 is unit 480. The lower bound keeps the division from meeting 0.
        const float scale = std::max(PlaceWidget(text->object()).scale, 1e-3f);
        const float share = p.age / popupSeconds;
        if (RectTransform* rect = text->object().GetComponent<RectTransform>()) {
            rect->anchoredPosition = screen / scale - vec2(0, popupRise * share);
        }
        // Fades slowly at first: halfway through its life the label still has an alpha of 0.75.
        text->color.a = 1 - share * share;
    }
}

void HuntingHud::ChaseStarted(vec3 where) {
    Play(DangerClip);
    const SceneObject* diver = Diver();
    if (diver == nullptr) return;
    // Undoing the diver's rotation puts the offset in the diver's own axes, where a negative x is
    // to the left. Straight ahead, x = 0, counts as right.
    const vec3 local =
        glm::inverse(diver->transform().rotation()) * (where - diver->transform().position());
    if (SceneObject* edge = (local.x < 0 ? DangerLeft : DangerRight).get()) edge->SetActive(true);
    dangerLeft_ = dangerSeconds;
}

void HuntingHud::DiverBitten() {
    Play(BiteClip);
}

void HuntingHud::ShowCount() const {
    Text* counter = KillCounter.get();
    if (counter == nullptr) return;
    std::string label = KillCounterFormat;
    // Kills beyond the target are not shown: 9 kills of 8 read as 8. The inner max keeps a
    // negative target from giving a negative count.
    Replace(label, "{kills}", std::min(kills_, std::max(target_, 0)));
    Replace(label, "{target}", target_);
    counter->SetText(label);
}

void HuntingHud::Play(const AssetRef<AudioClip>& clip) const {
    AudioSource* source = Sounds.get();
    // Without a source or a clip the event is simply silent.
    if (source != nullptr && clip) source->PlayOneShot(clip.get());
}

}  // namespace deepreef
