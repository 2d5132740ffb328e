// Flat-sided primitives, the torus and the swept tube.
#include "platform/render/mesh/primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace deepreef::mesh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// A point of a zy-plane outline placed at `x`.
glm::vec3 OutlinePoint(float x, glm::vec2 zy) {
    return {x, zy.y, zy.x};
}

// The average of the corners, not the centroid of the area. Prism caps and fin sides fan out from
// it, so the outline must be star-shaped about it, and it must not be empty.
glm::vec2 MeanPoint(std::span<const glm::vec2> outline) {
    glm::vec2 sum(0.0f);
    for (const glm::vec2& p : outline) sum += p;
    return sum / static_cast<float>(outline.size());
}

// The corners must run in order around the quad, because it is split along the diagonal from 0 to
// 2.
void AddQuadFacing(MeshData& mesh, const uint32_t (&quad)[4], glm::vec3 outward) {
    AddTriangleFacing(mesh, quad[0], quad[1], quad[2], outward);
    AddTriangleFacing(mesh, quad[0], quad[2], quad[3], outward);
}

}  // namespace

MeshData MakeBox(glm::vec3 size) {
    struct Face {
        glm::vec3 normal, u, v;
    };
    constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    constexpr float kCornerSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const glm::vec3 half = 0.5f * size;
    MeshData mesh;
    BeginPart(mesh);
    for (const Face& face : kFaces) {
        // Each face has four vertices of its own, 24 in all, so that normals are not shared across
        // an edge. For size (2, 4, 6) the first corner of the +x face is (1, -1, -1) times (1, 2,
        // 3), which is (1, -2, -3).
        uint32_t quad[4];
        for (int c = 0; c < 4; ++c) {
            const glm::vec3 unit =
                face.normal + kCornerSigns[c][0] * face.u + kCornerSigns[c][1] * face.v;
            quad[c] = AddVertex(mesh, half * unit, face.normal);
        }
        AddQuadFacing(mesh, quad, face.normal);
    }
    return mesh;
}

// Lays out one ring of tube vertices after another, ringSegments * tubeSegments in all, shared
// between neighbouring quads for smooth shading.
MeshData MakeTorus(float ringRadius, float tubeRadius, int ringSegments, int tubeSegments) {
    MeshData mesh;
    BeginPart(mesh);
    for (int i = 0; i < ringSegments; ++i) {
        const float around = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(ringSegments);
        const glm::vec3 radial(std::cos(around), 0.0f, std::sin(around));
        for (int j = 0; j < tubeSegments; ++j) {
            const float across =
                2.0f * kPi * static_cast<float>(j) / static_cast<float>(tubeSegments);
            // This unit vector serves as both the normal and the direction from the tube's centre
            // line to the vertex.
            const glm::vec3 normal = std::cos(across) * radial + std::sin(across) * kUp;
            AddVertex(mesh, ringRadius * radial + tubeRadius * normal, normal);
        }
    }
    const auto at = [&](int i, int j) {
        // Wrapping both indices joins the last step to the first without duplicate vertices: with
        // 12 by 8 segments, at(12, 8) is vertex 0.
        return static_cast<uint32_t>((i % ringSegments) * tubeSegments + j % tubeSegments);
    };
    for (int i = 0; i < ringSegments; ++i) {
        for (int j = 0; j < tubeSegments; ++j) {
            const uint32_t quad[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            // The corner normals give the outward direction. The quad's position would not do,
            // since on the side facing the hole outward points back toward the axis.
            glm::vec3 outward(0.0f);
            for (const uint32_t v : quad) outward += mesh.normals[v];
            AddQuadFacing(mesh, quad, outward);
        }
    }
    return mesh;
}

// Builds shared corners first and leaves the normals to FlatShaded, so the ones passed to
// AddVertex here are placeholders.
MeshData MakeGem(float radius, float crownHeight, float pavilionDepth, int facets) {
    MeshData mesh;
    BeginPart(mesh);
    const float step = 2.0f * kPi / static_cast<float>(facets);
    const auto ringPoint = [](float r, float angle, float y) {
        return glm::vec3(r * std::cos(angle), y, r * std::sin(angle));
    };
    const auto girdle = static_cast<uint32_t>(mesh.positions.size());
    for (int j = 0; j < facets; ++j) {
        AddVertex(mesh, ringPoint(radius, static_cast<float>(j) * step, 0.0f), kUp);
    }
    const auto table = static_cast<uint32_t>(mesh.positions.size());
    for (int j = 0; j < facets; ++j) {
        // Half a step of turn puts each table corner between two girdle corners, so the crown
        // becomes a band of alternating triangles. With 8 facets the girdle has corners at 0 and
        // 45 degrees and the table one at 22.5.
        const float angle = (static_cast<float>(j) + 0.5f) * step;
        AddVertex(mesh, ringPoint(0.55f * radius, angle, crownHeight), kUp);
    }
    const uint32_t tableCentre = AddVertex(mesh, {0.0f, crownHeight, 0.0f}, kUp);
    const uint32_t culet = AddVertex(mesh, {0.0f, -pavilionDepth, 0.0f}, -kUp);
    // The origin lies inside the stone as long as both heights are positive, so the sum of a
    // face's corners points outward.
    const auto facing = [&](uint32_t a, uint32_t b, uint32_t c) {
        AddTriangleFacing(mesh, a, b, c, mesh.positions[a] + mesh.positions[b] + mesh.positions[c]);
    };
    for (int j = 0; j < facets; ++j) {
        const uint32_t g0 = girdle + j;
        const uint32_t g1 = girdle + (j + 1) % facets;
        const uint32_t t0 = table + j;
        const uint32_t t1 = table + (j + 1) % facets;
        // Each step adds two crown triangles, one pavilion triangle and one table triangle, 32 in
        // all for 8 facets.
        facing(g0, g1, t0);
        facing(t0, g1, t1);
        facing(culet, g0, g1);
        AddTriangleFacing(mesh, tableCentre, t0, t1, kUp);
    }
    return FlatShaded(mesh);
}

// Side walls and caps use separate vertices, which keeps the edges between them hard. Neighbouring
// outline points must differ, as a zero-length edge has no normal.
MeshData MakePrism(std::span<const glm::vec2> outline, float width) {
    MeshData mesh;
    BeginPart(mesh);
    const glm::vec2 centre = MeanPoint(outline);
    const std::size_t n = outline.size();
    const float half = 0.5f * width;
    for (std::size_t k = 0; k < n; ++k) {
        const glm::vec2 p = outline[k];
        const glm::vec2 q = outline[(k + 1) % n];
        const glm::vec2 edge = q - p;
        // The edge turned a quarter within the zy plane. Its sign depends on which way the outline
        // runs, so the next line flips it away from the centre; the outline may therefore go
        // either way round, but must be convex.
        glm::vec3 normal = glm::normalize(glm::vec3(0.0f, edge.x, -edge.y));
        if (glm::dot(normal, OutlinePoint(0.0f, 0.5f * (p + q) - centre)) < 0.0f) normal = -normal;
        const uint32_t quad[4] = {AddVertex(mesh, OutlinePoint(-half, p), normal),
                                  AddVertex(mesh, OutlinePoint(half, p), normal),
                                  AddVertex(mesh, OutlinePoint(half, q), normal),
                                  AddVertex(mesh, OutlinePoint(-half, q), normal)};
        AddQuadFacing(mesh, quad, normal);
    }
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 normal(side, 0.0f, 0.0f);
        const uint32_t hub = AddVertex(mesh, OutlinePoint(side * half, centre), normal);
        const auto rim = static_cast<uint32_t>(mesh.positions.size());
        for (const glm::vec2& p : outline) AddVertex(mesh, OutlinePoint(side * half, p), normal);
        for (std::size_t k = 0; k < n; ++k) {
            AddTriangleFacing(mesh, hub, rim + k, rim + (k + 1) % n, normal);
        }
    }
    return mesh;
}

MeshData MakeWedge(glm::vec3 size) {
    // Back bottom, front bottom, back top, each as (z, y). Size (1, 2, 4) gives (-2, -1), (2, -1)
    // and (-2, 1).
    const glm::vec2 outline[] = {{-0.5f * size.z, -0.5f * size.y},
                                 {0.5f * size.z, -0.5f * size.y},
                                 {-0.5f * size.z, 0.5f * size.y}};
    return MakePrism(outline, size.x);
}

// Both sides are fans from a hub half the thickness off the plane to a rim at x = 0, which is what
// makes the edge sharp.
MeshData MakeFin(std::span<const glm::vec2> outline, float thickness, FinShading shading) {
    MeshData mesh;
    BeginPart(mesh);
    const glm::vec2 centre = MeanPoint(outline);
    const std::size_t n = outline.size();
    const auto addRim = [&] {
        const auto rim = static_cast<uint32_t>(mesh.positions.size());
        for (const glm::vec2& p : outline) AddVertex(mesh, OutlinePoint(0.0f, p), kUp);
        return rim;
    };
    // One rim is enough for Faceted, since FlatShaded gives each face its own normal later. Sides
    // needs a rim per side because a vertex holds a single normal; a 6-point outline then takes 14
    // vertices.
    const uint32_t sharedRim = shading == FinShading::Faceted ? addRim() : 0;
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 outward(side, 0.0f, 0.0f);
        const uint32_t hub =
            AddVertex(mesh, OutlinePoint(side * 0.5f * thickness, centre), outward);
        const uint32_t rim = shading == FinShading::Faceted ? sharedRim : addRim();
        for (std::size_t k = 0; k < n; ++k) {
            // Replaces the placeholder normal that addRim stored.
            if (shading == FinShading::Sides) mesh.normals[rim + k] = outward;
            AddTriangleFacing(mesh, hub, rim + k, rim + (k + 1) % n, outward);
        }
    }
    return shading == FinShading::Faceted ? FlatShaded(mesh) : mesh;
}

// Needs at least two path points and a radius for each. Points on either side of a path point must
// not coincide, or its tangent has no direction.
MeshData MakeTube(std::span<const glm::vec3> path, std::span<const float> radii, int segments) {
    MeshData mesh;
    BeginPart(mesh);
    const std::size_t n = path.size();
    std::vector<glm::vec3> tangents(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Inner points take the direction from the previous point to the next, which splits the
        // bend evenly between rings; the ends use their single neighbour.
        tangents[k] = glm::normalize(path[std::min(k + 1, n - 1)] - path[k > 0 ? k - 1 : 0]);
    }
    // A frame carried along the path without twisting.
    glm::vec3 side =
        glm::cross(tangents[0], std::abs(tangents[0].y) < 0.9f ? kUp : glm::vec3(1, 0, 0));
    std::vector<uint32_t> rings(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Takes the last ring's side vector and removes the part along the new tangent, so vertex
        // j stays lined up from ring to ring. The starting vector is crossed with x instead of up
        // when the path begins nearly vertical, where the cross product with up would shrink
        // toward zero.
        side = glm::normalize(side - glm::dot(side, tangents[k]) * tangents[k]);
        const glm::vec3 other = glm::cross(tangents[k], side);
        rings[k] = static_cast<uint32_t>(mesh.positions.size());
        for (int j = 0; j < segments; ++j) {
            const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 normal = std::cos(angle) * side + std::sin(angle) * other;
            AddVertex(mesh, path[k] + radii[k] * normal, normal);
        }
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        for (int j = 0; j < segments; ++j) {
            const int next = (j + 1) % segments;
            const uint32_t quad[4] = {rings[k] + j, rings[k + 1] + j, rings[k + 1] + next,
                                      rings[k] + next};
            // Normals from opposite corners add up to a direction away from the path.
            AddQuadFacing(mesh, quad, mesh.normals[quad[0]] + mesh.normals[quad[2]]);
        }
    }
    for (const std::size_t end : {std::size_t{0}, n - 1}) {
        const glm::vec3 normal = end == 0 ? -tangents[0] : tangents[n - 1];
        const uint32_t hub = AddVertex(mesh, path[end], normal);
        const auto rim = static_cast<uint32_t>(mesh.positions.size());
        // The cap repeats the ring's positions with the cap normal, so the wall's smooth normals
        // do not bleed over the edge.
        for (int j = 0; j < segments; ++j) AddVertex(mesh, mesh.positions[rings[end] + j], normal);
        for (int j = 0; j < segments; ++j) {
            AddTriangleFacing(mesh, hub, rim + j, rim + (j + 1) % segments, normal);
        }
    }
    return mesh;
}

}  // namespace deepreef::mesh
