/*
 * Builds models and asks DescribeDefect for the first thing wrong with each, where an empty string
 * means well formed. That checker validates the array layout first, because its later steps index
 * without bounds checks, then welds corners by position and examines triangles, and last the edges
 * and volume of each part. Primitive shapes and mesh kinds go through it as parameterized tests,
 * and deliberately damaged meshes show that it notices faults. Other tests compare variants and
 * colours, fit a chest's lid to its body, and hold the seabed's height grid against the triangles
 * built from the same parameters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/loop/log.h"
#include "platform/render/mesh/chest.h"
#include "platform/render/mesh/diver.h"
#include "platform/render/mesh/mesh_data.h"
#include "platform/render/mesh/mesh_kind.h"
#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/seabed.h"
#include "platform/render/mesh/seeded_random.h"

namespace deepreef::mesh {

// Names the kind in failure messages.
void PrintTo(MeshKind kind, std::ostream* out) {
    *out << MeshKindName(kind);
}

namespace {

// One id per distinct position, so flat-shaded duplicates count as one corner.
std::vector<uint32_t> WeldByPosition(const MeshData& mesh) {
    // Equal keys must hash alike, and -0.0f equals 0.0f. Adding 0.0f turns a negative zero into a
    // positive one before hashing.
    struct Hash {
        std::size_t operator()(const glm::vec3& p) const {
            const std::hash<float> h;
            return (h(p.x + 0.0f) * 31 + h(p.y + 0.0f)) * 31 + h(p.z + 0.0f);
        }
    };
    std::unordered_map<glm::vec3, uint32_t, Hash> ids;
    std::vector<uint32_t> welded;
    welded.reserve(mesh.positions.size());
    for (const glm::vec3& p : mesh.positions) {
        // emplace inserts only a position not seen before and otherwise returns the existing
        // entry, so positions P, Q, P get the ids 0, 1, 0. The match is exact with no tolerance,
        // so surfaces that meet must have identical coordinates there.
        welded.push_back(ids.emplace(p, static_cast<uint32_t>(ids.size())).first->second);
    }
    return welded;
}

// The index counts entries of mesh.indices, not vertices. Working in doubles keeps rounding small
// in the cross products and volume sums.
glm::dvec3 Corner(const MeshData& mesh, std::size_t index) {
    return glm::dvec3(mesh.positions[mesh.indices[index]]);
}

std::string DescribeLayoutDefect(const MeshData& mesh) {
    std::ostringstream out;
    if (mesh.positions.empty() || mesh.indices.empty()) return "empty mesh";
    // Normals and colours are looked up with the same index as positions, so one range check on
    // the indices covers all three arrays once the sizes agree.
    if (mesh.normals.size() != mesh.positions.size()) return "normals not sized like positions";
    if (mesh.colors.size() != mesh.positions.size()) return "colors not sized like positions";
    if (mesh.indices.size() % 3 != 0) return "index count not a multiple of 3";
    for (const uint32_t index : mesh.indices) {
        if (index >= mesh.positions.size()) return "index out of range";
    }
    if (mesh.partStarts.empty() || mesh.partStarts.front() != 0) return "parts do not start at 0";
    for (std::size_t p = 0; p < mesh.partStarts.size(); ++p) {
        // A part runs up to the start of the next one, and the last part up to the end of the
        // indices.
        const uint32_t end = p + 1 < mesh.partStarts.size()
                                 ? mesh.partStarts[p + 1]
                                 : static_cast<uint32_t>(mesh.indices.size());
        // An end at or before the start catches empty parts, starts out of order and starts beyond
        // the indices. With 36 indices, starts of 0 and 36 fail because the second part would be
        // empty.
        if (mesh.partStarts[p] % 3 != 0 || end <= mesh.partStarts[p]) return "bad part range";
    }
    for (std::size_t i = 0; i < mesh.normals.size(); ++i) {
        if (std::abs(glm::length(mesh.normals[i]) - 1.0f) > 1e-4f) {
            out << "normal " << i << " not unit length";
            return out.str();
        }
    }
    return "";
}

// Works on welded ids, so a triangle is also caught when two of its vertices are separate entries
// at the same position.
std::string DescribeTriangleDefect(const MeshData& mesh, const std::vector<uint32_t>& welded) {
    std::ostringstream out;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const uint32_t a = welded[mesh.indices[t]];
        const uint32_t b = welded[mesh.indices[t + 1]];
        const uint32_t c = welded[mesh.indices[t + 2]];
        // The direction follows the winding and the length is twice the area, so a sliver whose
        // three corners lie on one line is caught although its ids differ.
        const glm::dvec3 cross = glm::cross(Corner(mesh, t + 1) - Corner(mesh, t),
                                            Corner(mesh, t + 2) - Corner(mesh, t));
        if (a == b || b == c || a == c || glm::length(cross) < 1e-10) {
            out << "degenerate triangle " << t / 3;
            return out.str();
        }
        for (int k = 0; k < 3; ++k) {
            // Only the side is tested: a smooth normal may lean away from its face by anything
            // under 90 degrees.
            if (glm::dot(glm::dvec3(mesh.normals[mesh.indices[t + k]]), cross) <= 0.0) {
                out << "normal of triangle " << t / 3 << " corner " << k << " faces inward";
                return out.str();
            }
        }
    }
    return "";
}

// Each directed edge once and its reverse once, and a positive enclosed volume.
std::string DescribePartDefect(const MeshData& mesh, const std::vector<uint32_t>& welded,
                               std::size_t part) {
    std::ostringstream out;
    const std::size_t begin = mesh.partStarts[part];
    const std::size_t end =
        part + 1 < mesh.partStarts.size() ? mesh.partStarts[part + 1] : mesh.indices.size();
    // Counts directed edges. On a closed, consistently wound surface two neighbours run along
    // their shared edge in opposite directions, so a hole leaves an edge without its reverse and a
    // flipped triangle repeats one.
    std::unordered_map<uint64_t, int> edges;
    double volume = 0.0;
    for (std::size_t t = begin; t < end; t += 3) {
        for (int k = 0; k < 3; ++k) {
            const uint64_t from = welded[mesh.indices[t + k]];
            const uint64_t to = welded[mesh.indices[t + (k + 1) % 3]];
            // The two ids are packed into one key, the start in the upper 32 bits. The remainder
            // above lets the third corner lead back to the first.
            ++edges[from << 32 | to];
        }
        // Adds six times the signed volume of the tetrahedron between the triangle and the origin.
        // Over a closed surface the parts outside cancel, wherever the origin lies.
        volume += glm::dot(Corner(mesh, t), glm::cross(Corner(mesh, t + 1), Corner(mesh, t + 2)));
    }
    for (const auto& [edge, count] : edges) {
        // Swapping the halves turns the key for 1->2 into the key for 2->1.
        const uint64_t reverse = edge << 32 | edge >> 32;
        const auto found = edges.find(reverse);
        if (count != 1 || found == edges.end() || found->second != 1) {
            out << "part " << part << " has an open or repeated edge " << (edge >> 32) << "->"
                << (edge & 0xffffffffu);
            return out.str();
        }
    }
    // The sign means something only for a closed surface, so this comes after the edge check. A
    // part wound the wrong way throughout passes that check but has a negative sum.
    if (volume <= 0.0) {
        out << "part " << part << " winds inward (volume " << volume / 6.0 << ")";
        return out.str();
    }
    return "";
}

// Empty when the mesh is well formed; otherwise the first defect found.
std::string DescribeDefect(const MeshData& mesh) {
    if (std::string defect = DescribeLayoutDefect(mesh); !defect.empty()) return defect;
    const std::vector<uint32_t> welded = WeldByPosition(mesh);
    if (std::string defect = DescribeTriangleDefect(mesh, welded); !defect.empty()) return defect;
    // Edges are counted within one part at a time, so parts may touch or overlap, but each has to
    // be closed by itself.
    for (std::size_t part = 0; part < mesh.partStarts.size(); ++part) {
        if (std::string defect = DescribePartDefect(mesh, welded, part); !defect.empty()) {
            return defect;
        }
    }
    return "";
}

// Sums over the whole mesh, so space shared by overlapping parts counts once for each of them. The
// result is meaningful only for closed parts wound outward.
double Volume(const MeshData& mesh) {
    double volume = 0.0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        volume += glm::dot(Corner(mesh, t), glm::cross(Corner(mesh, t + 1), Corner(mesh, t + 2)));
    }
    return volume / 6.0;
}

// Holds a function rather than a finished mesh, so the shape is built inside the test and not
// while the parameters are being registered.
struct NamedMesh {
    std::string name;
    std::function<MeshData()> build;
};

// This outline and the next are convex and run counter-clockwise.
const glm::vec2 kTriangle[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
const glm::vec2 kFinOutline[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.1f, 0.6f}, {-0.3f, 0.5f}};
const glm::vec3 kTubePath[] = {{0, 0, 0}, {0, 1, 0.2f}, {0.3f, 2, 0.3f}, {0.3f, 2.5f, 1.0f}};
// One radius for each point of kTubePath, so the two arrays must keep the same length.
const float kTubeRadii[] = {0.2f, 0.15f, 0.1f, 0.05f};
// The outline starts on x = 0 but ends at x = 0.12, and the bottle must still come out closed at
// the top.
const glm::vec2 kBottleOutline[] = {
    {0.0f, 0.0f}, {0.3f, 0.0f}, {0.35f, 0.3f}, {0.1f, 0.5f}, {0.12f, 0.7f}};

void PrintTo(const NamedMesh& shape, std::ostream* out) {
    *out << shape.name;
}

class Primitive : public testing::TestWithParam<NamedMesh> {};

TEST_P(Primitive, IsClosedOutwardAndUnitNormalled) {
    EXPECT_EQ(DescribeDefect(GetParam().build()), "");
}

// Limits are among the shapes: a tiny sphere with the coarse counts 3 and 2, cones that end in a
// point at either end, and a capsule given a length of 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitive,
    testing::Values(NamedMesh{"Box",
                              [] {
                                  return MakeBox({1, 2, 3});
                              }},
                    NamedMesh{"Sphere", [] { return MakeSphere(1.0f, 8, 6); }},
                    NamedMesh{"CoarseSphere", [] { return MakeSphere(0.02f, 3, 2); }},
                    NamedMesh{"Ellipsoid",
                              [] {
                                  return MakeEllipsoid({1.0f, 2.0f, 0.3f}, 10, 7);
                              }},
                    NamedMesh{"Cone", [] { return MakeCone(1.0f, 0.0f, 2.0f, 8); }},
                    NamedMesh{"InvertedCone", [] { return MakeCone(0.0f, 1.0f, 2.0f, 8); }},
                    NamedMesh{"Frustum", [] { return MakeCone(1.0f, 0.4f, 0.5f, 7); }},
                    NamedMesh{"Cylinder", [] { return MakeCylinder(1.0f, 2.0f, 8); }},
                    NamedMesh{"Capsule", [] { return MakeCapsule(0.5f, 1.0f, 8, 6); }},
                    NamedMesh{"Ball", [] { return MakeCapsule(0.5f, 0.0f, 8, 6); }},
                    NamedMesh{"Torus", [] { return MakeTorus(1.0f, 0.2f, 12, 6); }},
                    NamedMesh{"Gem", [] { return MakeGem(1.0f, 0.5f, 1.0f, 8); }},
                    NamedMesh{"Octahedron", [] { return MakeGem(1.0f, 0.5f, 1.0f, 4); }},
                    NamedMesh{"Prism", [] { return MakePrism(kTriangle, 1.0f); }},
                    NamedMesh{"Wedge",
                              [] {
                                  return MakeWedge({1.0f, 1.0f, 2.0f});
                              }},
                    NamedMesh{"Fin", [] { return MakeFin(kFinOutline, 0.1f); }},
                    NamedMesh{"Arrow", [] { return MakeArrow(2.0f, 0.1f, 0.3f, 0.5f, 8); }},
                    NamedMesh{"Tube", [] { return MakeTube(kTubePath, kTubeRadii, 6); }},
                    NamedMesh{"Bottle", [] { return MakeLathe(LatheProfile(kBottleOutline), 9); }}),
    [](const testing::TestParamInfo<NamedMesh>& info) { return info.param.name; });

// The checker itself must see the faults it is meant to catch.
TEST(MeshChecks, ReportHolesFlipsAndBadNormals) {
    MeshData holed = MakeBox({1, 1, 1});
    // Dropping three indices removes one whole triangle, so the count stays a multiple of 3 and
    // the layout check passes. Its three edges then lack their reverses.
    holed.indices.resize(holed.indices.size() - 3);
    EXPECT_NE(DescribeDefect(holed).find("open"), std::string::npos);

    MeshData inverted = MakeSphere(1.0f, 8, 6);
    // Swapping two corners reverses the winding, and the normals are negated to match. Triangle
    // and edge checks therefore still pass, and only the negative volume gives the fault away.
    for (std::size_t t = 0; t < inverted.indices.size(); t += 3) {
        std::swap(inverted.indices[t + 1], inverted.indices[t + 2]);
    }
    for (glm::vec3& n : inverted.normals) n = -n;
    EXPECT_NE(DescribeDefect(inverted).find("inward"), std::string::npos);

    MeshData badNormal = MakeCylinder(1.0f, 1.0f, 6);
    // The negated normal keeps its unit length, so the layout check accepts it and the triangle
    // check has to find it.
    badNormal.normals[0] = -badNormal.normals[0];
    EXPECT_NE(DescribeDefect(badNormal).find("faces inward"), std::string::npos);
}

TEST(MeshData, MirroredAppendStaysOutward) {
    const MeshData fin = MakeFin(kFinOutline, 0.1f);
    MeshData both;
    AppendMesh(both, fin, Pose({0.5f, 0, 0}));
    // The right-hand pose applies first: the fin moves to +0.5 and is then mirrored to the other
    // side. A scale of -1 on one axis reverses the winding, so the corner order has to be turned
    // back for the part to stay outward.
    AppendMesh(both, fin, Pose({}, {}, {-1.0f, 1.0f, 1.0f}) * Pose({0.5f, 0, 0}));
    EXPECT_EQ(DescribeDefect(both), "");
    EXPECT_EQ(both.partStarts.size(), 2u);
    // A part left winding inward would subtract its volume, giving about zero instead of twice the
    // fin.
    EXPECT_NEAR(Volume(both), 2.0 * Volume(fin), 1e-6);
}

TEST(MeshData, StretchedPartsKeepPerpendicularNormals) {
    MeshData stretched;
    // With the unequal scales 3, 0.5 and 1, normals transformed like positions would no longer be
    // perpendicular to the wedge's slope. Its faces are flat, so each corner normal has to match
    // the face normal, a dot product of 1.
    AppendMesh(stretched, MakeWedge({1, 1, 2}),
               Pose({}, {30.0f, 20.0f, 10.0f}, {3.0f, 0.5f, 1.0f}));
    for (std::size_t t = 0; t < stretched.indices.size(); t += 3) {
        const glm::dvec3 face =
            glm::normalize(glm::cross(Corner(stretched, t + 1) - Corner(stretched, t),
                                      Corner(stretched, t + 2) - Corner(stretched, t)));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(glm::dot(face, glm::dvec3(stretched.normals[stretched.indices[t + k]])),
                        1.0, 1e-4);
        }
    }
}

TEST(MeshData, FlatAndSmoothShadingKeepTheSurface) {
    const MeshData sphere = MakeSphere(2.0f, 10, 7);
    const MeshData flat = FlatShaded(sphere);
    EXPECT_EQ(DescribeDefect(flat), "");
    EXPECT_NEAR(Volume(flat), Volume(sphere), 1e-6);
    // Flat shading shares no vertices between triangles, so there is one position for each index.
    EXPECT_EQ(flat.positions.size(), sphere.indices.size());

    MeshData smooth = flat;
    // Starting from the flat mesh makes this harder: corners at the same place are separate
    // vertices, and their normals have to be brought together again.
    RecomputeSmoothNormals(smooth);
    for (std::size_t i = 0; i < smooth.positions.size(); ++i) {
        // The sphere is centred on the origin, so the normalized position is the ideal normal. A
        // dot product of 0.97 allows about 14 degrees of error.
        EXPECT_GT(glm::dot(smooth.normals[i], glm::normalize(smooth.positions[i])), 0.97f) << i;
    }
}

// Budgets keep every model cheap enough for a phone.
std::size_t TriangleBudget(MeshKind kind) {
    switch (kind) {
        case MeshKind::Seabed:
            // Two triangles for each cell of a 96 by 96 grid make 18432, and the second term adds
            // 1152, growing with the side rather than the area.
            return 2 * 96 * 96 + 12 * 96;
        case MeshKind::WaterSurface:
            return 2 * 24 * 24 + 12 * 24;
        case MeshKind::Diver:
            return 3000;
        default:
            return 2000;
    }
}

// A seeded kind accepts any seed from 0 up, so a few are sampled. For the others the whole range
// is listed.
std::vector<int> VariantsToCheck(MeshKind kind) {
    if (IsSeededMeshKind(kind)) return {0, 1, 2, 3, 41};
    std::vector<int> variants;
    for (int v = 0; v < MeshVariantCount(kind); ++v) variants.push_back(v);
    return variants;
}

class EveryMeshKind : public testing::TestWithParam<MeshKind> {};

TEST_P(EveryMeshKind, IsWellFormedWithinBudgetAndRepeatable) {
    for (const int variant : VariantsToCheck(GetParam())) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        const MeshData mesh = BuildMesh(GetParam(), variant);
        EXPECT_EQ(DescribeDefect(mesh), "");
        EXPECT_LE(TriangleCount(mesh), TriangleBudget(GetParam()));
        // The second build must equal the first in full, so no state may carry over from one build
        // to the next.
        EXPECT_TRUE(mesh == BuildMesh(GetParam(), variant)) << "not deterministic";
    }
}

// Compares each pair of variants once. A kind with a single variant, such as Shark, has no pairs
// and passes without a comparison.
TEST_P(EveryMeshKind, VariantsLookDifferent) {
    const std::vector<int> variants = VariantsToCheck(GetParam());
    for (std::size_t a = 0; a < variants.size(); ++a) {
        for (std::size_t b = a + 1; b < variants.size(); ++b) {
            EXPECT_FALSE(BuildMesh(GetParam(), variants[a]) == BuildMesh(GetParam(), variants[b]))
                << variants[a] << " vs " << variants[b];
        }
    }
}

TEST_P(EveryMeshKind, NameRoundTrips) {
    const std::string_view name = MeshKindName(GetParam());
    EXPECT_EQ(ParseMeshKind(name), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryMeshKind, testing::ValuesIn(kAllMeshKinds),
                         [](const testing::TestParamInfo<MeshKind>& info) {
                             // Test names have to be unique and made of letters, digits or
                             // underscores, so the kind names must be too.
                             return std::string(MeshKindName(info.param));
                         });

// Matching is exact: lower case, a plural and a leading blank are all refused.
TEST(MeshKind, UnknownNamesDoNotParse) {
    for (const std::string_view name : {"", "shark", "Sharks", " Shark", "Unknown"}) {
        EXPECT_EQ(ParseMeshKind(name), std::nullopt) << name;
    }
}

// A copy-paste slip in the kind table would give two kinds the same model.
TEST(MeshKind, KindsBuildDistinctModels) {
    // Each model is built once and kept, since the pairwise loop below uses it many times.
    std::vector<std::pair<std::string_view, MeshData>> built;
    for (const MeshKind kind : kAllMeshKinds)
        built.emplace_back(MeshKindName(kind), BuildMesh(kind, 0));
    for (std::size_t a = 0; a < built.size(); ++a) {
        for (std::size_t b = a + 1; b < built.size(); ++b) {
            EXPECT_FALSE(built[a].second == built[b].second)
                << built[a].first << " = " << built[b].first;
        }
    }
}

struct BadVariant {
    MeshKind kind;
    int variant;
    const char* error;
};

TEST(MeshKind, OutOfRangeVariantIsLoggedAndFallsBackToTheFirst) {
    // The cases cover the different wordings of the valid range: several variants, a single one
    // and any seed. Diver's 12 is the first value past its last variant, 11.
    const BadVariant cases[] = {
        {MeshKind::Diver, 12, "BuildMesh: Diver has no variant 12 (valid: 0..11); using 0"},
        {MeshKind::Gem, -1, "BuildMesh: Gem has no variant -1 (valid: 0..5); using 0"},
        {MeshKind::Shark, 1, "BuildMesh: Shark has no variant 1 (valid: 0); using 0"},
        {MeshKind::Rock, -3, "BuildMesh: Rock has no variant -3 (valid: any seed >= 0); using 0"}};
    for (const BadVariant& bad : cases) {
        // A new capture for each case keeps an earlier message from satisfying a later check.
        LogCapture log;
        const MeshData mesh = BuildMesh(bad.kind, bad.variant);
        EXPECT_TRUE(log.Contains(LogLevel::Error, bad.error)) << bad.error;
        EXPECT_TRUE(mesh == BuildMesh(bad.kind, 0));
    }
}

// A set drops order and repeats, so only which colours occur matters, not where or how often.
// Alpha is part of the comparison.
std::set<std::array<uint8_t, 4>> ColorSet(const MeshData& mesh) {
    std::set<std::array<uint8_t, 4>> colors;
    for (const Rgba& c : mesh.colors) colors.insert({c.x, c.y, c.z, c.w});
    return colors;
}

// Looks may share colours: two palettes count as different as soon as one colour is in only one of
// them.
TEST(DiverMesh, EveryLookHasItsOwnColours) {
    std::vector<std::set<std::array<uint8_t, 4>>> palettes;
    for (int index = 0; index < kDiverLookCount; ++index)
        palettes.push_back(ColorSet(BuildDiver({index})));
    for (int a = 0; a < kDiverLookCount; ++a) {
        for (int b = a + 1; b < kDiverLookCount; ++b) {
            EXPECT_NE(palettes[a], palettes[b]) << "looks " << a << " and " << b;
        }
    }
}

TEST(DiverMesh, IsUprightCentredAndFacesForward) {
    const MeshBounds bounds = ComputeBounds(BuildDiver({0}));
    // The model is 1.8 units tall and centred on its origin in height, both to within 0.15.
    EXPECT_NEAR(bounds.Size().y, 1.8f, 0.15f);
    EXPECT_NEAR(bounds.Center().y, 0.0f, 0.15f);
    // Fins reach further forward than the air tank reaches back.
    EXPECT_GT(bounds.max.z, -bounds.min.z);
}

TEST(ChestMesh, LidSitsOnTheBodyAndOpensUpward) {
    const ChestParams params;
    const glm::vec3 size = params.size;
    const MeshData body = BuildChestBody(params);
    const MeshData lid = BuildChestLid(params);
    // The lid is modelled with its hinge at the origin, so adding the hinge position takes a lid
    // corner into the body's space.
    const glm::vec3 hinge = ChestLidHinge(params);
    const auto hasVertex = [](const MeshData& mesh, glm::vec3 at) {
        return std::any_of(mesh.positions.begin(), mesh.positions.end(),
                           [&](glm::vec3 p) { return glm::length(p - at) < 1e-5f; });
    };
    // The lid's four lower corners run from the hinge side at z = 0 to the front at z = size.z,
    // and each must meet a vertex of the body.
    for (const float x : {-0.5f * size.x, 0.5f * size.x}) {
        for (const float z : {0.0f, size.z}) {
            const glm::vec3 lidCorner(x, 0.0f, z);
            EXPECT_TRUE(hasVertex(lid, lidCorner)) << x << "," << z;
            EXPECT_TRUE(hasVertex(body, hinge + lidCorner)) << x << "," << z;
        }
    }
    // Turning by -100 degrees about x takes the front point (0, 0, z) to y = 0.985z and z =
    // -0.174z, so the lid swings up and a little past upright. A positive angle would push it down
    // into the body.
    const glm::mat4 open =
        glm::mat4_cast(glm::angleAxis(glm::radians(-100.0f), glm::vec3(1, 0, 0)));
    const glm::vec3 front = glm::vec3(open * glm::vec4(0.0f, 0.0f, size.z, 1.0f));
    EXPECT_GT(front.y, 0.9f * size.z);
    EXPECT_LT(front.z, 0.0f);
}

// Finds the surface by brute force, trying each triangle over the point and keeping the highest,
// so the top wins over anything beneath it. Returns -1e30 when no triangle covers the point.
double MeshSurfaceHeight(const MeshData& mesh, double x, double z) {
    double best = -1e30;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::dvec3 a = Corner(mesh, t);
        const glm::dvec3 b = Corner(mesh, t + 1);
        const glm::dvec3 c = Corner(mesh, t + 2);
        // Twice the signed area seen from above. It is zero for a vertical triangle, which has no
        // single height at a point and would cause a division by zero below.
        const double area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(area) < 1e-12) continue;  // walls
        // u, v and w are the weights of corners a, b and c, and sum to 1: at corner a they are 1,
        // 0, 0. Dividing by the signed area makes them come out right for either winding.
        const double u = ((b.x - x) * (c.z - z) - (c.x - x) * (b.z - z)) / area;
        const double v = ((c.x - x) * (a.z - z) - (a.x - x) * (c.z - z)) / area;
        const double w = 1.0 - u - v;
        // A negative weight means the point is outside. The small slack keeps a point on a shared
        // edge from being missed by both neighbours.
        if (u < -1e-9 || v < -1e-9 || w < -1e-9) continue;
        best = std::max(best, u * a.y + v * b.y + w * c.y);
    }
    return best;
}

TEST(SeabedMesh, HeightGridMatchesTheMesh) {
    SeabedParams params;
    params.centre = {10.0f, -20.0f, 5.0f};
    params.size = {60.0f, 36.0f};
    params.cells = {20, 12};
    params.seed = 9;
    const SeabedHeights grid = MakeSeabedHeights(params);
    const MeshData mesh = BuildSeabed(params);
    // 20 by 12 cells need one more sample each way, 21 by 13. The origin is the low corner: 10 -
    // 60 / 2 = -20 and 5 - 36 / 2 = -13, with the height taken from the centre.
    ASSERT_EQ(grid.columns, 21);
    ASSERT_EQ(grid.rows, 13);
    ASSERT_EQ(grid.heights.size(), 21u * 13u);
    EXPECT_EQ(grid.origin, glm::vec3(-20.0f, -20.0f, -13.0f));

    // Relies on BuildSeabed putting the top surface's vertices first. Their order among themselves
    // does not matter, because each sample is searched for.
    const std::vector<glm::vec3> top(mesh.positions.begin(),
                                     mesh.positions.begin() + grid.heights.size());
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            EXPECT_NE(std::find(top.begin(), top.end(), grid.SamplePosition(c, r)), top.end())
                << c << "," << r;
        }
    }
    SeededRandom random(3);
    // These points fall between the samples, where heights agree only if the grid interpolates
    // over the same triangles as the mesh, including the way each cell is split.
    for (int i = 0; i < 200; ++i) {
        const float x = random.Range(grid.origin.x, grid.origin.x + 60.0f);
        const float z = random.Range(grid.origin.z, grid.origin.z + 36.0f);
        EXPECT_NEAR(grid.HeightAt(x, z), MeshSurfaceHeight(mesh, x, z), 1e-3) << x << "," << z;
    }
    // A point outside the grid on both axes takes the height of the nearest corner sample.
    EXPECT_FLOAT_EQ(grid.HeightAt(grid.origin.x - 50.0f, grid.origin.z - 50.0f),
                    grid.origin.y + grid.At(0, 0));
    const float lowest = *std::min_element(grid.heights.begin(), grid.heights.end());
    // The mesh reaches skirtDepth below its lowest sample, so the skirt's lower rim is measured
    // from that sample and not from the origin.
    EXPECT_NEAR(ComputeBounds(mesh).min.y, grid.origin.y + lowest - params.skirtDepth, 1e-4);
}

TEST(SeabedMesh, SeedsShapeDifferentGround) {
    SeabedParams params;
    params.cells = {16, 16};
    const SeabedHeights first = MakeSeabedHeights(params);
    params.seed = 2;
    const SeabedHeights second = MakeSeabedHeights(params);
    EXPECT_NE(first.heights, second.heights);
    const auto [low, high] = std::minmax_element(first.heights.begin(), first.heights.end());
    // Different heights could still be nearly flat, so the ground must also vary by more than one
    // unit.
    EXPECT_GT(*high - *low, 1.0f);
}

TEST(SeabedMesh, BadParametersAreLoggedAndClamped) {
    SeabedParams params;
    params.cells = {0, 2000};
    params.size = {-5.0f, 10.0f};
    LogCapture log;
    const SeabedHeights grid = MakeSeabedHeights(params);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Seabed: cells.x = 0 is outside 1..512; using 1"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Seabed: cells.y = 2000 is outside 1..512; using 512"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Seabed: size must be positive on both axes; using 240 x 240"));
    // One cell needs 2 columns and 512 cells need 513 rows. One bad axis in the size replaces
    // both, so the valid 10 is not kept.
    EXPECT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.rows, 513);
    // The parameters themselves are still the bad ones, so the mesh builder has to cope with them
    // as well.
    EXPECT_EQ(DescribeDefect(BuildSeabed(params)), "");
}

}  // namespace
}  // namespace deepreef::mesh
