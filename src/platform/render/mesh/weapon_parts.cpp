/*
 * Builds the pieces that the weapon models share and appends them to the caller's mesh, so calls
 * add up and leave earlier parts in place. Bars and points are placed between two given ends,
 * while grip and stock have fixed places relative to the weapon's origin.
 */
#include "platform/render/mesh/weapon_parts.h"

#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"

namespace deepreef::mesh {

void AddRod(MeshData& weapon, glm::vec3 from, glm::vec3 to, float radius, Rgba color,
            int segments) {
    // The cylinder has length 1, so the transform's stretch along the segment becomes the rod's
    // real length; the radius is given in final units.
    AppendMesh(weapon, MakeCylinder(radius, 1.0f, segments), AlongSegment(from, to), color);
}

void AddPoint(MeshData& weapon, glm::vec3 from, glm::vec3 to, float radius, Rgba color) {
    AppendMesh(weapon, MakeCone(radius, 0.0f, 1.0f, 8), AlongSegment(from, to), color);
}

void AddGrip(MeshData& weapon, Rgba color) {
    AppendMesh(weapon, MakeBox({0.034f, 0.12f, 0.046f}),
               Pose({0.0f, -0.05f, -0.01f}, {-14.0f, 0.0f, 0.0f}), color);
    AppendMesh(weapon, MakeTorus(0.026f, 0.005f, 10, 4),
               Pose({0.0f, -0.02f, 0.04f}, {0.0f, 0.0f, 90.0f}), weapon_colors::kBlack);
}

void AddStock(MeshData& weapon, float length, Rgba color) {
    // Points are (z, y). Only the rear ones follow the length, so the joint at z = -0.04 stays put
    // behind the grip.
    const glm::vec2 outline[] = {{-0.04f, 0.06f},
                                 {-0.04f, -0.01f},
                                 {-length, -0.07f},
                                 {-length, 0.05f},
                                 {-0.5f * length, 0.06f}};
    AppendMesh(weapon, MakePrism(outline, 0.04f), glm::mat4(1.0f), color);
    AppendMesh(weapon, MakeBox({0.044f, 0.13f, 0.02f}), Pose({0.0f, -0.01f, -length - 0.005f}),
               weapon_colors::kBlack);
}

}  // namespace deepreef::mesh
