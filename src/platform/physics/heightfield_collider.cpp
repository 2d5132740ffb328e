/*
 * Turns a generated seabed grid into a world-space heightfield and hands it to the collision
 * world. The local grid is cached by seed, while position, scale and center are applied afresh to
 * each world copy. PushShape compares the current pose with the last one pushed, so an unmoved
 * seabed is not copied again.
 */
#include "platform/physics/heightfield_collider.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/physics/collision_world.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

const terrain::SeabedHeights& HeightfieldCollider::LocalHeights() const {
    // The cached seed starts at -1, so the first call with a seed of 0 or more builds the grid.
    // Moving or scaling the object does not rebuild it.
    if (localSeed_ != seed) {
        terrain::SeabedParams params;
        params.seed = static_cast<std::uint32_t>(seed);
        local_ = terrain::MakeSeabedHeights(params);
        localSeed_ = seed;
    }
    return local_;
}

HeightfieldCollider::Pose HeightfieldCollider::CurrentPose() const {
    return {transform().position(), WorldScale(), center, seed};
}

physics::Heightfield HeightfieldCollider::WorldHeightfield() const {
    const terrain::SeabedHeights& local = LocalHeights();
    const vec3 position = transform().position();
    const vec3 scale = WorldScale();
    physics::Heightfield field;
    // The vertical offset goes into the origin alone; the heights below are only scaled, since
    // adding the offset to them as well would count it twice.
    field.origin = position + scale * (local.origin + center);
    field.cellX = scale.x * local.cellSize.x;
    field.cellZ = scale.z * local.cellSize.y;
    field.columns = local.columns;
    field.rows = local.rows;
    field.heights.reserve(local.heights.size());
    for (const float h : local.heights) field.heights.push_back(scale.y * h);
    return field;
}

void HeightfieldCollider::OnEnable() {
    if (seed < 0) {
        ReportBadField("seed", "must be 0 or more; using 0");
        seed = 0;
    }
    const quat rotation = transform().rotation();
    // w is the cosine of half the angle, so this limit allows about half a degree. The absolute
    // value is needed because q and -q are the same rotation.
    if (std::abs(rotation.w) < 0.99999f) {
        Log::Warning(object().Path() +
                     ": HeightfieldCollider cannot turn with its object; its rotation is ignored");
    }
    Collider::OnEnable();
}

void HeightfieldCollider::PushShape(physics::CollisionWorld& world, physics::ColliderId id,
                                    bool force) {
    const Pose now = CurrentPose();
    // Rotation is not part of the pose, so turning the object alone pushes nothing.
    if (!force && now == pushed_) return;
    pushed_ = now;
    world.SetShape(id, WorldHeightfield());
}

void HeightfieldCollider::Reflect(TypeBuilder<HeightfieldCollider>& t) {
    t.inherit<Collider>();
    t.field("seed", &HeightfieldCollider::seed);
}

}  // namespace deepreef
