// Closed primitive shapes, centred on the origin, white. Round shapes run along +y unless noted;
// `segments` is the number of steps around, `rings` the number of steps from pole to pole.
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

MeshData MakeBox(glm::vec3 size);

MeshData MakeSphere(float radius, int segments, int rings);
MeshData MakeEllipsoid(glm::vec3 radii, int segments, int rings);

// A frustum from y = -height/2 (bottomRadius) to +height/2 (topRadius); a zero radius makes a
// pointed end, any other end gets a flat cap.
MeshData MakeCone(float bottomRadius, float topRadius, float height, int segments);
MeshData MakeCylinder(float radius, float height, int segments);

// A cylinder of `length` with hemispherical ends (total height length + 2 * radius).
MeshData MakeCapsule(float radius, float length, int segments, int rings);

// A ring around the y axis in the xz plane.
MeshData MakeTorus(float ringRadius, float tubeRadius, int ringSegments, int tubeSegments);

// A cut stone: a girdle of `facets` corners at y = 0, a crown up to a flat table at
// crownHeight and a pavilion down to a point at -pavilionDepth. Flat shaded.
MeshData MakeGem(float radius, float crownHeight, float pavilionDepth, int facets);

// A convex outline in the zy plane (x of each point is z, y is y) extruded along x over
// `width`, centred on x = 0. Flat shaded.
MeshData MakePrism(std::span<const glm::vec2> outline, float width);

// A triangular prism: full height at the back (z = -size.z/2) sloping to an edge at the front
// bottom, like a doorstop. Flat shaded.
MeshData MakeWedge(glm::vec3 size);

// A thin fin: an outline in the zy plane (star-shaped about the mean of its points) that is
// `thickness` thick at its centre and sharp at its edges. Faceted: flat shaded, every face its
// own normal; Sides: each side one normal, square to the fin, for fins too small on screen to
// show their facets (a third of the vertices).
enum class FinShading { Faceted, Sides };
MeshData MakeFin(std::span<const glm::vec2> outline, float thickness,
                 FinShading shading = FinShading::Faceted);

// An arrow pointing along +z from z = 0 to z = length: round shaft and conical head.
MeshData MakeArrow(float length, float shaftRadius, float headRadius, float headLength,
                   int segments);

// A surface of revolution about the y axis. Each point's `at` is (radius, y) and `normal` the
// outward normal in the same (radial, y) plane. The profile runs from the bottom end to the top
// end along the outside; an end with zero radius closes to a point, any other end gets a flat
// cap. Two consecutive points at the same place make a crease.
struct LathePoint {
    glm::vec2 at;
    glm::vec2 normal;
};
MeshData MakeLathe(std::span<const LathePoint> profile, int segments);

// Lathe points with normals from the outline itself, smooth where neighbouring segments turn by
// less than `creaseDegrees` and creased where they turn more.
std::vector<LathePoint> LatheProfile(std::span<const glm::vec2> outline,
                                     float creaseDegrees = 35.0f);

// A round tube along a path with one radius per path point and flat end caps.
MeshData MakeTube(std::span<const glm::vec3> path, std::span<const float> radii, int segments);

}  // namespace deepreef::mesh
