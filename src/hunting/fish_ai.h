// FishAI: a spawner of sea creatures ("fish") in a level's scene content.
//
// At start it collects its way points (itself and its active descendants tagged "WayPoint",
// depth first), randomises the groups that ask for it and creates one empty object per spawn
// group, named after the group, directly under itself. From 0.5 s after start it runs a spawn
// tick (SpwanNPC) every m_spwantimmer seconds for as long as it exists, whatever the play state:
// each enabled group with a template that holds fewer fish than MaxAi gets a random batch
// (fewer than SpawnAmount fish), each at a random point of the spawn box with a random pitch and
// heading, filed under the group's object and given the swimming behaviour AIMove. A group's
// live count is its object's number of children, so a killed fish frees its place.
//
// Random draws, in order (the shared generator, so a seeded run repeats):
//   start, per randomised group:  MaxAi 0..29, then SpawnRate 0..19, then SpawnAmount 0..9
//   tick, per group, per fish:    r in 0..SpawnAmount-1 (stop when r <= fish spawned so far),
//                                 pitch -20..19, heading 0..359, then x, y, z of the spawn point
//   RandomWayPoint:               an index over every way point
//
// Content faults, each logged as an error naming the spawner: a tick period of 0 or less, no way
// points (the spawner then never spawns), a group with an empty name or whose object cannot be
// found when a tick counts it (that group is skipped, and reported once).
#pragma once

#include <vector>

#include "hunting/ai_objects.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class FishAI : public Component {
public:
    static constexpr float kFirstTickDelay = 0.5f;

    std::vector<ObjectRef> WayPoints;
    float m_spwantimmer = 0;
    Color m_spwanColor{1, 0, 0, 0.3f};  // the spawn box's colour in editing tools only
    vec3 m_spwanArea{20, 10, 20};       // full size of the spawn box in the spawner's own units
    std::vector<AIObjects> AIObject = std::vector<AIObjects>(5);

    float SpwanTimer() const { return m_spwantimmer; }
    vec3 SpwanArea() const { return m_spwanArea; }

    void OnStart() override;

    void GetWayPoint();
    void RandamizeGroup();
    void CreateAIGroup();
    // One spawn tick.
    void SpwanNPC();
    // The world position of a random way point (the spawner's own position when it has none).
    vec3 RandomWayPoint() const;
    // A random point of the spawn box, in world space.
    vec3 RandomPosition() const;

    static void Reflect(TypeBuilder<FishAI>& t);

private:
    void SpawnInto(const AIObjects& group, SceneObject& groupObject) const;
    // Whether the content lets this spawner tick; logs each fault.
    bool CheckContent() const;
    void ReportMissingGroup(std::size_t index);

    std::vector<char> missingReported_;  // per group: its object was found missing once
};

}  // namespace deepreef
