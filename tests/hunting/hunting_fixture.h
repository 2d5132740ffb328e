// Hand-made hunting content for the spawner, swimming and fish tests: spawners with their groups
// and way points, built as scene text, on a fresh runtime (RuntimeFixture) with a memory store.
// The fish template (Templates/Fish) carries MyHeathDemage and FishAttack; its dead body
// (Templates/Body) carries FishRagDolls. Both sit under an inactive root, so only copies run.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/play_state.h"
#include "core/progress_store.h"
#include "hunting/ai_move.h"
#include "hunting/fish_ai.h"
#include "hunting/fish_attack.h"
#include "hunting/my_heath_demage.h"
#include "hunting/my_shooting_mannager.h"
#include "platform/kits/first_person_shooter.h"
#include "platform/log/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "support/harness.h"

namespace deepreef::testing {

struct GroupSetup {
    std::string name = "Sharks";
    int maxAi = 5;
    int amount = 4;
    bool enabled = true;
    bool randomise = false;
    bool withTemplate = true;
};

struct SpawnerSetup {
    std::string name = "Spawner";
    vec3 position{0};
    vec3 rotation{0};
    vec3 scale{1};
    float period = 1;
    vec3 area{20, 10, 20};
    std::vector<GroupSetup> groups = {GroupSetup{}};
    std::vector<vec3> wayPoints = {{30, 0, 0}, {-30, 0, 0}, {0, 0, 30}};  // offsets, unrotated
};

struct FishSetup {
    float health = 100;
    float chase = 0.1f;
    vec3 scale{1};
};

inline nlohmann::json Vec(vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

inline nlohmann::json SpawnerObject(const SpawnerSetup& s) {
    nlohmann::json groups = nlohmann::json::array();
    for (const GroupSetup& g : s.groups) {
        nlohmann::json entry = {{"m_aigroupname", g.name},
                                {"m_maxAi", g.maxAi},
                                {"m_spawnrate", 1},
                                {"m_aiAmount", g.amount},
                                {"m_enablespwaner", g.enabled},
                                {"m_randmizestats", g.randomise}};
        if (g.withTemplate) entry["m_perfebs"] = "Templates/Fish";
        groups.push_back(entry);
    }
    nlohmann::json points = nlohmann::json::array();
    for (std::size_t i = 0; i < s.wayPoints.size(); ++i) {
        points.push_back({{"name", "WayPoint" + std::to_string(i)},
                          {"tag", "WayPoint"},
                          {"position", Vec(s.wayPoints[i])}});
    }
    return {{"name", s.name},
            {"position", Vec(s.position)},
            {"rotation", Vec(s.rotation)},
            {"scale", Vec(s.scale)},
            {"components",
             {{{"type", "FishAI"},
               {"m_spwantimmer", s.period},
               {"m_spwanArea", Vec(s.area)},
               {"AIObject", groups}}}},
            {"children", points}};
}

inline nlohmann::json TemplatesObject(const FishSetup& fish = {}) {
    return {{"name", "Templates"},
            {"active", false},
            {"children",
             {{{"name", "Fish"},
               {"layer", 13},
               {"scale", Vec(fish.scale)},
               {"components",
                {{{"type", "MyHeathDemage"},
                  {"MyFish", "."},
                  {"health", fish.health},
                  {"MyRagdoll", "Templates/Body"}},
                 {{"type", "FishAttack"}, {"speed", fish.chase}}}}},
              {{"name", "Body"}, {"components", {{{"type", "FishRagDolls"}}}}}}}};
}

inline std::string HuntingScene(const std::vector<SpawnerSetup>& spawners,
                                const FishSetup& fish = {},
                                const nlohmann::json& extra = nlohmann::json::array()) {
    nlohmann::json objects = nlohmann::json::array({TemplatesObject(fish)});
    for (const SpawnerSetup& s : spawners) objects.push_back(SpawnerObject(s));
    for (const nlohmann::json& o : extra) objects.push_back(o);
    return nlohmann::json{{"objects", objects}}.dump();
}

// Lines of `log` at `level` that contain `text`.
inline std::size_t CountContaining(const LogCapture& log, LogLevel level, std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(log.lines().begin(), log.lines().end(), [&](const LogLine& line) {
            return line.level == level && line.text.find(text) != std::string::npos;
        }));
}

class HuntingFixture : public RuntimeFixture {
protected:
    void Load(const std::vector<SpawnerSetup>& spawners, const FishSetup& fish = {},
              const nlohmann::json& extra = nlohmann::json::array()) {
        LoadSceneText(HuntingScene(spawners, fish, extra));
    }
    // Whole frames covering `seconds` of game time at 60 frames a second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    FishAI& SpawnerAt(std::string_view path = "Spawner") {
        SceneObject* o = World::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<FishAI>();
    }
    // The live fish of a group (the children of its object); empty when it has none.
    std::vector<SceneObject*> Fish(std::string_view group = "Sharks") {
        const SceneObject* g = World::Find(group);
        if (g == nullptr) return {};
        return {g->children().begin(), g->children().end()};
    }
    std::size_t FishCount(std::string_view group = "Sharks") { return Fish(group).size(); }
};

// The shipped "GamePlayShooter" scene booted through the harness for hunting level `level`
// (character 0, the rifle), its first frame run, with readers for what the level tests look at.
class HuntingRun {
public:
    explicit HuntingRun(int level, std::vector<std::pair<std::string, int>> store = {})
        : h(Options(level, std::move(store))) {
        h.Frames(1);
    }

    static HarnessOptions Options(int level, std::vector<std::pair<std::string, int>> store) {
        HarnessOptions o;
        o.scene = "GamePlayShooter";
        o.store = {{"LevelMode", 2}, {"ShootingMyLevel", level}, {"GunNumber", 7}};
        o.store.insert(o.store.end(), store.begin(), store.end());
        return o;
    }

    MyShootingMannager& level() { return *MyShootingMannager::Instance; }
    bool Param(std::string_view name) { return level().MyShootingAnimator->GetBool(name); }
    bool Low() { return level().MainFuelBar->GetComponent<Animator>()->GetBool("Low"); }
    float Fill() { return level().FuelBar->GetComponent<Image>()->fillAmount(); }
    bool Shown(const ObjectRef& panel) { return panel && panel->activeSelf(); }
    SceneObject* Diver() { return level().MyCurrentPlayer.get(); }
    FirstPersonShooter& Shooter() { return *Diver()->GetComponent<FirstPersonShooter>(); }

    void Play() { h.Press("op:MyShootingMannager.PlayBtnFunction"); }
    void PressOp(std::string_view operation) {
        h.Press("op:MyShootingMannager." + std::string(operation));
    }

    // The live fish of the level being played: the children of every spawner's group objects.
    std::vector<SceneObject*> LiveFish() {
        std::vector<SceneObject*> fish;
        const int index = h.Store("ShootingMyLevel");
        const SceneObject* levelObject = level().MyLevels.at(static_cast<std::size_t>(index)).get();
        for (const SceneObject* spawner : levelObject->children()) {
            for (const SceneObject* group : spawner->children()) {
                if (group->CompareTag("WayPoint")) continue;
                for (SceneObject* f : group->children()) {
                    if (!f->pendingDestroy()) fish.push_back(f);
                }
            }
        }
        return fish;
    }
    // Waits (up to a minute of game time) until the level holds at least `count` fish.
    std::vector<SceneObject*> AwaitFish(std::size_t count = 1) {
        for (int i = 0; i < 3600 && LiveFish().size() < count; ++i) h.Frames(1);
        return LiveFish();
    }
    // Kills one fish with hits of 100 (the level must be played).
    void Kill(SceneObject* fish) {
        MyHeathDemage& health = *fish->GetComponent<MyHeathDemage>();
        const ObjectRef alive = fish->ref();
        for (int i = 0; i < 100 && alive && !fish->pendingDestroy(); ++i) health.MyApplyDemage(100);
    }

    // Calls of the advert and analytics fronts since the last ClearCalls, oldest first.
    std::vector<std::string> FrontCalls() {
        std::vector<std::string> fronts;
        for (const std::string& c : h.rt().services().calls().Texts()) {
            for (std::string_view prefix :
                 {"Ads_Manager.", "MyAdmobAds_Manager.", "MyFaceBookAdMannager.", "MyAnalaytic."}) {
                if (c.rfind(prefix, 0) == 0) fronts.push_back(c);
            }
        }
        return fronts;
    }
    void ClearCalls() { h.rt().services().calls().Clear(); }
    // Runs frames until `done` holds (at most `seconds`); returns the game time it took.
    template <class Done>
    double SecondsUntil(Done done, double seconds = 10) {
        const double start = h.rt().clock().time();
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) h.Frames(1);
        return h.rt().clock().time() - start;
    }

    Harness h;
};

}  // namespace deepreef::testing
