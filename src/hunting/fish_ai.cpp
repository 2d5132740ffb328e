/*
 * Sets a spawner up once and then fills its groups from a repeating call. OnStart gathers the way
 * points, randomises counts, creates the group objects and starts the tick only if CheckContent
 * accepts the result. Each tick finds a group's object by name, compares its child count with the
 * limit and leaves the batch to SpawnInto, which gives each new fish an AIMove. That component
 * comes back to RandomWayPoint for its targets.
 */
#include "hunting/fish_ai.h"

#include <string>

#include "hunting/ai_move.h"
#include "platform/log/log.h"
#include "platform/loop/random.h"
#include "platform/math/decimal_text.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace deepreef {
namespace {

constexpr std::string_view kWayPointTag = "WayPoint";

// The object and its active descendants, the object first, then depth first in hierarchy order.
void CollectWayPoints(const SceneObject& o, std::vector<ObjectRef>& out) {
    if (o.CompareTag(kWayPointTag)) out.emplace_back(&o);
    for (const SceneObject* child : o.children()) {
        // An inactive child hides its whole subtree from the search. The object the search starts
        // from is not tested.
        if (child->activeInHierarchy()) CollectWayPoints(*child, out);
    }
}

// The shortest decimal text of a value (0, -2, 0.25).
std::string NumberText(float value) {
    char text[32];
    return std::string(text, WriteShortestDecimal(text, text + sizeof text, value));
}

}  // namespace

void FishAI::Reflect(TypeBuilder<FishAI>& t) {
    t.field("WayPoints", &FishAI::WayPoints);
    t.field("m_spwantimmer", &FishAI::m_spwantimmer);
    t.field("m_spwanColor", &FishAI::m_spwanColor);
    t.field("m_spwanArea", &FishAI::m_spwanArea);
    t.field("AIObject", &FishAI::AIObject);
    t.op("SpwanNPC", &FishAI::SpwanNPC);
    t.op("GetWayPoint", &FishAI::GetWayPoint);
    t.op("RandamizeGroup", &FishAI::RandamizeGroup);
    t.op("CreateAIGroup", &FishAI::CreateAIGroup);
}

void FishAI::OnStart() {
    GetWayPoint();
    RandamizeGroup();
    CreateAIGroup();
    missingReported_.assign(AIObject.size(), 0);
    // The call is made by name, so the string must match the entry in Reflect. CheckContent reads
    // WayPoints and has to come after GetWayPoint.
    if (CheckContent()) InvokeRepeating("SpwanNPC", kFirstTickDelay, m_spwantimmer);
}

void FishAI::GetWayPoint() {
    CollectWayPoints(object(), WayPoints);
}

void FishAI::RandamizeGroup() {
    for (AIObjects& group : AIObject) {
        if (!group.RandmizeStats()) continue;
        // Three statements rather than three arguments: C++ leaves the order of argument
        // evaluation open, and a seeded run needs each count to get the same draw.
        const int maxAi = Random::Range(0, 30);
        const int spawnRate = Random::Range(0, 20);
        const int spawnAmount = Random::Range(0, 10);
        group.SetValue(maxAi, spawnRate, spawnAmount);
    }
}

void FishAI::CreateAIGroup() {
    // Disabled groups get their object too. SpwanNPC later looks it up by this same name.
    for (const AIObjects& group : AIObject) World::CreateObject(group.AiGroupName(), &object());
}

void FishAI::SpwanNPC() {
    for (std::size_t i = 0; i < AIObject.size(); ++i) {
        const AIObjects& group = AIObject[i];
        if (!group.EnableSpwaner() || !group.ObjectPerfebs() || group.AiGroupName().empty()) {
            continue;
        }
        SceneObject* groupObject = World::Find(group.AiGroupName());
        if (groupObject == nullptr) {
            ReportMissingGroup(i);
            continue;
        }
        // Signed, so that a negative MaxAi compares as a small number. The limit is tested once
        // per batch: with MaxAi 10, SpawnAmount 5 and 9 live fish, the tick may add 4 and end at
        // 13.
        const auto live = static_cast<long long>(groupObject->children().size());
        if (live >= group.MaxAi()) continue;
        SpawnInto(group, *groupObject);
    }
}

// Draws before every fish whether to spawn it: r in 0..SpawnAmount-1, and the batch stops at the
// first r not above the number spawned so far.
void FishAI::SpawnInto(const AIObjects& group, SceneObject& groupObject) const {
    const SceneObject& fishTemplate = *group.ObjectPerfebs().get();
    for (int spawned = 0;; ++spawned) {
        // r is drawn anew for each fish. With SpawnAmount 3, r is 0..2: the first fish needs r of
        // 1 or 2, the second needs 2, and a third cannot come. SpawnAmount 1 gives no fish.
        if (spawned >= Random::Range(0, group.SpawnAmount())) return;
        const int pitch = Random::Range(-20, 20);
        const int heading = Random::Range(0, 360);
        const quat rotation =
            EulerToQuat(vec3(static_cast<float>(pitch), static_cast<float>(heading), 0.0f));
        const vec3 position = RandomPosition();
        SceneObject* fish = World::Instantiate(fishTemplate, position, rotation, &groupObject);
        // AIMove looks for a FishAI among its ancestors when it starts, so the fish has to be
        // filed under a group object that lies below a spawner.
        fish->AddComponent<AIMove>();
    }
}

vec3 FishAI::RandomWayPoint() const {
    if (WayPoints.empty()) return transform().position();
    const int index = Random::Range(0, static_cast<int>(WayPoints.size()));
    // An entry whose object is gone gives the spawner's own position, as an empty list does.
    const SceneObject* wayPoint = WayPoints[static_cast<std::size_t>(index)].get();
    return wayPoint != nullptr ? wayPoint->transform().position() : transform().position();
}

vec3 FishAI::RandomPosition() const {
    const vec3 a = m_spwanArea;
    const float x = Random::Range(-a.x, a.x);
    const float y = Random::Range(-a.y, a.y);
    const float z = Random::Range(-a.z, a.z);
    // The draws span twice the box, and the half brings them back: for a width of 20, x is drawn
    // in -20..20 and ends in -10..10. TransformPoint then applies the spawner's own transform.
    return transform().TransformPoint(vec3(x, y, z) * 0.5f);
}

bool FishAI::CheckContent() const {
    const std::string where = "FishAI on " + object().Path() + ": ";
    bool ok = true;
    // Written as a negated test so that a NaN period is refused too.
    if (!(m_spwantimmer > 0)) {
        Log::Error(where + "m_spwantimmer is " + NumberText(m_spwantimmer) +
                   "; the spawn tick needs a period above 0, so this spawner does not spawn");
        ok = false;
    }
    if (WayPoints.empty()) {
        Log::Error(where +
                   "no active object tagged \"WayPoint\" below it; its fish would have "
                   "nowhere to swim, so this spawner does not spawn");
        ok = false;
    }
    // An empty name is logged but leaves ok alone: the other groups may still spawn.
    for (std::size_t i = 0; i < AIObject.size(); ++i) {
        if (AIObject[i].AiGroupName().empty()) {
            Log::Error(where + "AIObject " + std::to_string(i) +
                       " has an empty m_aigroupname; that group does not spawn");
        }
    }
    return ok;
}

void FishAI::ReportMissingGroup(std::size_t index) {
    // The flags are sized at start. A group added to AIObject later has none and is logged at each
    // tick that misses it.
    if (index < missingReported_.size()) {
        if (missingReported_[index]) return;
        missingReported_[index] = 1;
    }
    Log::Error("FishAI on " + object().Path() + ": AIObject " + std::to_string(index) +
               " names the group object \"" + AIObject[index].AiGroupName() +
               "\", which is not an active object of the scene; that group is skipped");
}

}  // namespace deepreef
