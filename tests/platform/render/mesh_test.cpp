/*
 * Checks the geometry that the mesh builders return, from single primitives to whole models such
 * as the diver, chest, seabed and beacon. Many tests pass a mesh to DescribeDefect, which goes
 * from array layout to triangles to closed parts and answers with an empty string or the first
 * fault in words, so a failed comparison prints the reason. Another group draws the full and the
 * coarser builds onto small grids with LookAlong and compares their outlines and mean colours. The
 * rest pin down names, variants, detail levels, logged fallbacks, outline simplification, cutting
 * into pieces and the seabed's height grid. The suites over mesh kinds draw on kAllMeshKinds, so a
 * kind added there is tested without a new test.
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

#include "platform/log/log.h"
#include "platform/render/mesh/chest.h"
#include "platform/render/mesh/diver.h"
#include "platform/render/mesh/markers.h"
#include "platform/render/mesh/mesh_data.h"
#include "platform/render/mesh/mesh_kind.h"
#include "platform/render/mesh/outline.h"
#include "platform/render/mesh/pieces.h"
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
    // Adding 0.0f turns -0.0 into +0.0. The two zeros compare equal, so they have to give the same
    // hash or one corner could get two ids.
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
        // The size is read before the insertion, so a new position gets the next free id, while
        // emplace leaves a known position alone and returns its old id. Positions A, B, A give 0,
        // 1, 0.
        welded.push_back(ids.emplace(p, static_cast<uint32_t>(ids.size())).first->second);
    }
    return welded;
}

// Takes a place in the index list, not a vertex number, so triangle t starts at 3 * t. The result
// is widened to double to keep rounding small in the cross products and volume sums built on it.
glm::dvec3 Corner(const MeshData& mesh, std::size_t index) {
    return glm::dvec3(mesh.positions[mesh.indices[index]]);
}

// The order of the checks matters: each one makes sure that the reads of the later ones stay in
// range, down to the index and part tables that the triangle and part checks use without looking
// again.
std::string DescribeLayoutDefect(const MeshData& mesh) {
    std::ostringstream out;
    if (mesh.positions.empty() || mesh.indices.empty()) return "empty mesh";
    if (mesh.normals.size() != mesh.positions.size()) return "normals not sized like positions";
    if (mesh.colors.size() != mesh.positions.size()) return "colors not sized like positions";
    if (mesh.indices.size() % 3 != 0) return "index count not a multiple of 3";
    for (const uint32_t index : mesh.indices) {
        if (index >= mesh.positions.size()) return "index out of range";
    }
    if (mesh.partStarts.empty() || mesh.partStarts.front() != 0) return "parts do not start at 0";
    for (std::size_t p = 0; p < mesh.partStarts.size(); ++p) {
        // A part runs up to the start of the next one, the last up to the end of the index list.
        // With 12 indices, starts {0, 6} give 0..6 and 6..12. Starts out of order, repeated or at
        // the very end give an empty or negative range and are rejected.
        const uint32_t end = p + 1 < mesh.partStarts.size()
                                 ? mesh.partStarts[p + 1]
                                 : static_cast<uint32_t>(mesh.indices.size());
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

// Expects a mesh that has passed DescribeLayoutDefect, with one welded id per vertex. The cross
// product of two sides points out of the face by its winding and is twice the triangle's area
// long.
std::string DescribeTriangleDefect(const MeshData& mesh, const std::vector<uint32_t>& welded) {
    std::ostringstream out;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const uint32_t a = welded[mesh.indices[t]];
        const uint32_t b = welded[mesh.indices[t + 1]];
        const uint32_t c = welded[mesh.indices[t + 2]];
        const glm::dvec3 cross = glm::cross(Corner(mesh, t + 1) - Corner(mesh, t),
                                            Corner(mesh, t + 2) - Corner(mesh, t));
        // Equal ids catch two corners at the same place; the length catches three distinct corners
        // lying on one line, which have no area either.
        if (a == b || b == c || a == c || glm::length(cross) < 1e-10) {
            out << "degenerate triangle " << t / 3;
            return out.str();
        }
        for (int k = 0; k < 3; ++k) {
            // A vertex normal may lean away from the face, as on smooth shapes, but by less than
            // 90 degrees. A wrong winding and a flipped normal both fail here; if both are wrong
            // together they agree, and the volume in DescribePartDefect has to tell.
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
    // Counts directed edges of this part alone, so two parts that touch along an edge do not
    // disturb each other.
    std::unordered_map<uint64_t, int> edges;
    double volume = 0.0;
    for (std::size_t t = begin; t < end; t += 3) {
        for (int k = 0; k < 3; ++k) {
            // The ids are held in 64 bits so that the shift below has room: edge 3->5 is stored
            // with 3 in the upper half and 5 in the lower.
            const uint64_t from = welded[mesh.indices[t + k]];
            const uint64_t to = welded[mesh.indices[t + (k + 1) % 3]];
            ++edges[from << 32 | to];
        }
        // Adds six times the signed volume of the tetrahedron between the origin and this
        // triangle. Over a closed surface the terms beyond the shape cancel, so the sum does not
        // depend on where the origin lies, and it is positive when the faces wind outward.
        volume += glm::dot(Corner(mesh, t), glm::cross(Corner(mesh, t + 1), Corner(mesh, t + 2)));
    }
    for (const auto& [edge, count] : edges) {
        // Swapping the halves gives the key of the same edge walked the other way, 5->3 for 3->5.
        // In a closed, consistently wound surface the two triangles at an edge walk it in opposite
        // directions, so both keys must be there once.
        const uint64_t reverse = edge << 32 | edge >> 32;
        const auto found = edges.find(reverse);
        if (count != 1 || found == edges.end() || found->second != 1) {
            out << "part " << part << " has an open or repeated edge " << (edge >> 32) << "->"
                << (edge & 0xffffffffu);
            return out.str();
        }
    }
    // Comes after the edge test because the sign of the sum says something about the winding only
    // when the surface is closed.
    if (volume <= 0.0) {
        out << "part " << part << " winds inward (volume " << volume / 6.0 << ")";
        return out.str();
    }
    return "";
}

// Empty when the mesh is well formed; otherwise the first defect found.
std::string DescribeDefect(const MeshData& mesh) {
    // The layout has to pass first: welding and the later checks index the arrays without range
    // tests of their own.
    if (std::string defect = DescribeLayoutDefect(mesh); !defect.empty()) return defect;
    const std::vector<uint32_t> welded = WeldByPosition(mesh);
    if (std::string defect = DescribeTriangleDefect(mesh, welded); !defect.empty()) return defect;
    for (std::size_t part = 0; part < mesh.partStarts.size(); ++part) {
        if (std::string defect = DescribePartDefect(mesh, welded, part); !defect.empty()) {
            return defect;
        }
    }
    return "";
}

// Sums the signed volumes of the whole mesh, so overlapping parts each count in full and a part
// wound inward is subtracted. Meaningful for closed parts only.
double Volume(const MeshData& mesh) {
    double volume = 0.0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        volume += glm::dot(Corner(mesh, t), glm::cross(Corner(mesh, t + 1), Corner(mesh, t + 2)));
    }
    return volume / 6.0;
}

// Holds a recipe rather than a mesh, so the shape is built inside the test that checks it. The
// name becomes part of the test's name and so must be unique and made of letters, digits or
// underscores.
struct NamedMesh {
    std::string name;
    std::function<MeshData()> build;
};

// The two flat outlines run counter-clockwise when x points right and y up. They are kept at
// namespace scope so that the lambdas below can use them without a capture.
const glm::vec2 kTriangle[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
const glm::vec2 kFinOutline[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.1f, 0.6f}, {-0.3f, 0.5f}};
const glm::vec3 kTubePath[] = {{0, 0, 0}, {0, 1, 0.2f}, {0.3f, 2, 0.3f}, {0.3f, 2.5f, 1.0f}};
// One radius for each of the four points of kTubePath; the two arrays have to keep the same
// length.
const float kTubeRadii[] = {0.2f, 0.15f, 0.1f, 0.05f};
// Starts at x = 0 but ends at x = 0.12, and the shape turned from it must still come out closed.
const glm::vec2 kBottleOutline[] = {
    {0.0f, 0.0f}, {0.3f, 0.0f}, {0.35f, 0.3f}, {0.1f, 0.5f}, {0.12f, 0.7f}};

// Found by gtest through the argument's namespace; without it a failure would show the bytes of
// the struct instead of the shape's name.
void PrintTo(const NamedMesh& shape, std::ostream* out) {
    *out << shape.name;
}

class Primitive : public testing::TestWithParam<NamedMesh> {};

// Comparing with an empty string, rather than asking for true or false, puts the text of the
// defect into the failure message.
TEST_P(Primitive, IsClosedOutwardAndUnitNormalled) {
    EXPECT_EQ(DescribeDefect(GetParam().build()), "");
}

// Beside ordinary shapes the list holds extreme arguments, where caps and poles are likely to
// collapse into degenerate triangles or leave holes: a sphere with counts 3 and 2, cones with a
// zero first or second argument, and a capsule with a zero second one.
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
                    NamedMesh{"FinShadedBySides",
                              [] { return MakeFin(kFinOutline, 0.1f, FinShading::Sides); }},
                    NamedMesh{"Arrow", [] { return MakeArrow(2.0f, 0.1f, 0.3f, 0.5f, 8); }},
                    NamedMesh{"Tube", [] { return MakeTube(kTubePath, kTubeRadii, 6); }},
                    NamedMesh{"Bottle", [] { return MakeLathe(LatheProfile(kBottleOutline), 9); }}),
    [](const testing::TestParamInfo<NamedMesh>& info) { return info.param.name; });

// The checker itself must see the faults it is meant to catch.
TEST(MeshChecks, ReportHolesFlipsAndBadNormals) {
    MeshData holed = MakeBox({1, 1, 1});
    // Dropping the last three indices removes one whole triangle. The count stays a multiple of 3
    // and the part range valid, so the layout check passes and the three edges left without a
    // reverse are what gets reported.
    holed.indices.resize(holed.indices.size() - 3);
    EXPECT_NE(DescribeDefect(holed).find("open"), std::string::npos);

    MeshData inverted = MakeSphere(1.0f, 8, 6);
    // Swapping two corners reverses the direction in which a triangle winds.
    for (std::size_t t = 0; t < inverted.indices.size(); t += 3) {
        std::swap(inverted.indices[t + 1], inverted.indices[t + 2]);
    }
    // The normals are turned along with the winding so that they still agree with the faces. The
    // triangle check then passes, and only the negative volume can give the sphere away.
    for (glm::vec3& n : inverted.normals) n = -n;
    EXPECT_NE(DescribeDefect(inverted).find("inward"), std::string::npos);

    MeshData badNormal = MakeCylinder(1.0f, 1.0f, 6);
    // One normal turned against its face is enough. The triangle check runs before the part check,
    // so the message names the normal.
    badNormal.normals[0] = -badNormal.normals[0];
    EXPECT_NE(DescribeDefect(badNormal).find("faces inward"), std::string::npos);
}

// A scale with one negative factor reverses the winding, so appending has to swap it back. If it
// did not, the second copy's signed volume would be negative and the total would come out near
// zero instead of twice the fin's.
TEST(MeshData, MirroredAppendStaysOutward) {
    const MeshData fin = MakeFin(kFinOutline, 0.1f);
    MeshData both;
    AppendMesh(both, fin, Pose({0.5f, 0, 0}));
    // The product applies the offset first and the mirror second, which puts this copy on the
    // other side of x = 0.
    AppendMesh(both, fin, Pose({}, {}, {-1.0f, 1.0f, 1.0f}) * Pose({0.5f, 0, 0}));
    EXPECT_EQ(DescribeDefect(both), "");
    EXPECT_EQ(both.partStarts.size(), 2u);
    EXPECT_NEAR(Volume(both), 2.0 * Volume(fin), 1e-6);
}

TEST(MeshData, StretchedPartsKeepPerpendicularNormals) {
    MeshData stretched;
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
    // Flat shading needs a normal of its own at each triangle corner, so there is one vertex per
    // index and none are shared.
    EXPECT_EQ(flat.positions.size(), sphere.indices.size());

    // Starts from the flat copy on purpose: its vertices are all separate, so smooth normals come
    // out only if vertices at the same position are joined.
    MeshData smooth = flat;
    RecomputeSmoothNormals(smooth);
    for (std::size_t i = 0; i < smooth.positions.size(); ++i) {
        // On a sphere about the origin the ideal normal points along the position itself. A dot
        // product of 0.97 allows about 14 degrees between them, room for the coarse facets.
        EXPECT_GT(glm::dot(smooth.normals[i], glm::normalize(smooth.positions[i])), 0.97f) << i;
    }
}

// Budgets keep every model cheap enough for a phone.
std::size_t TriangleBudget(MeshKind kind) {
    // Seabed comes to 18432 + 1152 = 19584 triangles and WaterSurface to 1152 + 288 = 1440, so the
    // water is held below the general limit of 2000.
    switch (kind) {
        case MeshKind::Seabed:
            return 2 * 96 * 96 + 12 * 96;
        case MeshKind::WaterSurface:
            return 2 * 24 * 24 + 12 * 24;
        case MeshKind::Diver:
            return 3000;
        default:
            return 2000;
    }
}

// Seeded kinds take any seed from 0 up, so a few stand in for them, 41 being one away from the
// small numbers. Other kinds are tried in full. Callers use back() on the result, which relies on
// each kind having at least one variant.
std::vector<int> VariantsToCheck(MeshKind kind) {
    if (IsSeededMeshKind(kind)) return {0, 1, 2, 3, 41};
    std::vector<int> variants;
    for (int v = 0; v < MeshVariantCount(kind); ++v) variants.push_back(v);
    return variants;
}

// The levels a kind is really built at: kinds without coarser builds have only the full one.
std::vector<Detail> DetailsToCheck(MeshKind kind) {
    std::vector<Detail> details;
    for (const Detail detail : kAllDetails) {
        // Keeps the levels finer than the coarsest build and that build itself; anything beyond
        // would only repeat it. A kind that ends at Far gives Full, Middle and Far without Tiny,
        // and one that ends at Full gives just Full.
        if (!AtLeastAsCoarse(detail, CoarsestDetail(kind)) || detail == CoarsestDetail(kind))
            details.push_back(detail);
    }
    return details;
}

// Runs its tests once for each entry of kAllMeshKinds.
class EveryMeshKind : public testing::TestWithParam<MeshKind> {};

TEST_P(EveryMeshKind, IsWellFormedWithinBudgetAndRepeatable) {
    for (const Detail detail : DetailsToCheck(GetParam())) {
        for (const int variant : VariantsToCheck(GetParam())) {
            SCOPED_TRACE(std::string(DetailName(detail)) + " variant " + std::to_string(variant));
            const MeshData mesh = BuildMesh(GetParam(), variant, detail);
            EXPECT_EQ(DescribeDefect(mesh), "");
            EXPECT_LE(TriangleCount(mesh), TriangleBudget(GetParam()));
            // Building again with the same arguments must give an equal mesh, so a builder may
            // take its randomness from the variant but not from a clock or from state left over by
            // an earlier build.
            EXPECT_TRUE(mesh == BuildMesh(GetParam(), variant, detail)) << "not deterministic";
        }
    }
}

// Compares each pair once, with b starting after a. It covers the coarse levels too, where
// dropping detail could leave two variants identical.
TEST_P(EveryMeshKind, VariantsLookDifferent) {
    const std::vector<int> variants = VariantsToCheck(GetParam());
    for (const Detail detail : DetailsToCheck(GetParam())) {
        for (std::size_t a = 0; a < variants.size(); ++a) {
            for (std::size_t b = a + 1; b < variants.size(); ++b) {
                EXPECT_FALSE(BuildMesh(GetParam(), variants[a], detail) ==
                             BuildMesh(GetParam(), variants[b], detail))
                    << DetailName(detail) << " " << variants[a] << " vs " << variants[b];
            }
        }
    }
}

// Two kinds sharing a name would fail here, since a name parses to a single kind.
TEST_P(EveryMeshKind, NameRoundTrips) {
    const std::string_view name = MeshKindName(GetParam());
    EXPECT_EQ(ParseMeshKind(name), GetParam());
}

// The kind's name becomes the test's suffix, so it has to be a valid and unique test name.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryMeshKind, testing::ValuesIn(kAllMeshKinds),
                         [](const testing::TestParamInfo<MeshKind>& info) {
                             return std::string(MeshKindName(info.param));
                         });

// Names must match exactly: other case, an added letter or a leading space are refused rather than
// tidied up.
TEST(MeshKind, UnknownNamesDoNotParse) {
    for (const std::string_view name : {"", "shark", "Sharks", " Shark", "Unknown"}) {
        EXPECT_EQ(ParseMeshKind(name), std::nullopt) << name;
    }
}

// A copy-paste slip in the kind table would give two kinds the same model.
TEST(MeshKind, KindsBuildDistinctModels) {
    for (const Detail detail : kAllDetails) {
        // Builds one model per kind first and compares afterwards, so each model is built once per
        // level and not once per pair.
        std::vector<std::pair<std::string_view, MeshData>> built;
        for (const MeshKind kind : kAllMeshKinds)
            built.emplace_back(MeshKindName(kind), BuildMesh(kind, 0, detail));
        for (std::size_t a = 0; a < built.size(); ++a) {
            for (std::size_t b = a + 1; b < built.size(); ++b) {
                EXPECT_FALSE(built[a].second == built[b].second)
                    << DetailName(detail) << ": " << built[a].first << " = " << built[b].first;
            }
        }
    }
}

TEST(MeshKind, KindsWithoutCoarserBuildsAreFullAtEveryLevel) {
    for (const MeshKind kind : kAllMeshKinds) {
        if (HasLowDetail(kind)) continue;
        EXPECT_EQ(CoarsestDetail(kind), Detail::Full) << MeshKindName(kind);
        // The last variant is the one furthest from the default: 41 for a seeded kind, the highest
        // number for the others.
        const int variant = VariantsToCheck(kind).back();
        for (const Detail detail : kAllDetails) {
            EXPECT_TRUE(BuildMesh(kind, variant, detail) == BuildMesh(kind, variant))
                << MeshKindName(kind) << " " << DetailName(detail);
        }
    }
}

// Kinds with coarser builds go down to far or tiny, and a level below their coarsest builds that
// one.
TEST(MeshKind, LevelsBelowTheCoarsestBuildTheCoarsest) {
    for (const MeshKind kind : kAllMeshKinds) {
        if (!HasLowDetail(kind)) continue;
        const Detail coarsest = CoarsestDetail(kind);
        EXPECT_TRUE(coarsest == Detail::Far || coarsest == Detail::Tiny) << MeshKindName(kind);
        for (const Detail detail : kAllDetails) {
            // Levels finer than the coarsest are skipped, since they are builds of their own and
            // need not match it.
            if (!AtLeastAsCoarse(detail, coarsest)) continue;
            EXPECT_TRUE(BuildMesh(kind, 0, detail) == BuildMesh(kind, 0, coarsest))
                << MeshKindName(kind) << " " << DetailName(detail);
        }
    }
    // Fixed examples of both endings, so that a change to CoarsestDetail for these two kinds shows
    // up.
    EXPECT_EQ(CoarsestDetail(MeshKind::Shark), Detail::Tiny);
    EXPECT_EQ(CoarsestDetail(MeshKind::Kelp), Detail::Far);
}

// The error is the expected log text word for word, including how the valid range is written: a
// span, a lone 0 or any seed from 0 up.
struct BadVariant {
    MeshKind kind;
    int variant;
    const char* error;
};

TEST(MeshKind, OutOfRangeVariantIsLoggedAndFallsBackToTheFirst) {
    const BadVariant cases[] = {
        {MeshKind::Diver, 12, "BuildMesh: Diver has no variant 12 (valid: 0..11); using 0"},
        {MeshKind::Gem, -1, "BuildMesh: Gem has no variant -1 (valid: 0..5); using 0"},
        {MeshKind::Shark, 1, "BuildMesh: Shark has no variant 1 (valid: 0); using 0"},
        {MeshKind::Rock, -3, "BuildMesh: Rock has no variant -3 (valid: any seed >= 0); using 0"}};
    for (const BadVariant& bad : cases) {
        // Declared inside the loop so that each case has a capture of its own.
        LogCapture log;
        const MeshData mesh = BuildMesh(bad.kind, bad.variant);
        EXPECT_TRUE(log.Contains(LogLevel::Error, bad.error)) << bad.error;
        EXPECT_TRUE(mesh == BuildMesh(bad.kind, 0));
    }
}

// Reduces a mesh to the colours that occur in it; where they sit and how often is lost. Alpha is
// part of the key.
std::set<std::array<uint8_t, 4>> ColorSet(const MeshData& mesh) {
    std::set<std::array<uint8_t, 4>> colors;
    for (const Rgba& c : mesh.colors) colors.insert({c.x, c.y, c.z, c.w});
    return colors;
}

// Because only sets of colours are compared, two looks that merely swap the same colours between
// parts would count as equal. Each look needs at least one colour that the other lacks, even in
// the coarsest build.
TEST(DiverMesh, EveryLookHasItsOwnColoursAtEveryLevel) {
    for (const Detail detail : kAllDetails) {
        std::vector<std::set<std::array<uint8_t, 4>>> palettes;
        for (int index = 0; index < kDiverLookCount; ++index)
            palettes.push_back(ColorSet(BuildDiver({index, detail})));
        for (int a = 0; a < kDiverLookCount; ++a) {
            for (int b = a + 1; b < kDiverLookCount; ++b) {
                EXPECT_NE(palettes[a], palettes[b])
                    << DetailName(detail) << " looks " << a << " and " << b;
            }
        }
    }
}

// Fixes the model's own space: about 1.8 units tall along y, with the origin at mid-height rather
// than at the feet, and forward along +z.
TEST(DiverMesh, IsUprightCentredAndFacesForward) {
    const MeshBounds bounds = ComputeBounds(BuildDiver({0}));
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
    const glm::vec3 hinge = ChestLidHinge(params);
    // Allows for rounding, because the lid's corners reach the body only after the hinge offset
    // has been added.
    const auto hasVertex = [](const MeshData& mesh, glm::vec3 at) {
        return std::any_of(mesh.positions.begin(), mesh.positions.end(),
                           [&](glm::vec3 p) { return glm::length(p - at) < 1e-5f; });
    };
    // The lid is modelled with the hinge line at its origin, spanning half the width to each side
    // and the depth along +z. Adding the hinge position must bring its four lower corners onto
    // vertices of the body, or a gap would show.
    for (const float x : {-0.5f * size.x, 0.5f * size.x}) {
        for (const float z : {0.0f, size.z}) {
            const glm::vec3 lidCorner(x, 0.0f, z);
            EXPECT_TRUE(hasVertex(lid, lidCorner)) << x << "," << z;
            EXPECT_TRUE(hasVertex(body, hinge + lidCorner)) << x << "," << z;
        }
    }
    // Turning by -100 degrees about x takes a point at depth z to a height of 0.985 * z and a
    // depth of -0.174 * z: the front edge rises and ends just behind the hinge, which the two
    // limits below confirm. A positive angle would push it down into the body.
    const glm::mat4 open =
        glm::mat4_cast(glm::angleAxis(glm::radians(-100.0f), glm::vec3(1, 0, 0)));
    const glm::vec3 front = glm::vec3(open * glm::vec4(0.0f, 0.0f, size.z, 1.0f));
    EXPECT_GT(front.y, 0.9f * size.z);
    EXPECT_LT(front.z, 0.0f);
}

// A model seen from far off straight along one axis, on a grid of square cells over the full
// model's bounds: which cells it covers and the colour of the surface nearest the eye in each.
struct FarView {
    int columns = 0;
    int rows = 0;
    // Both arrays are stored row by row, with cell (x, y) at y * columns + x. A colour means
    // something only where covered is true.
    std::vector<bool> covered;
    std::vector<glm::dvec3> color;

    // Cells outside the grid count as not covered, so CoversNear can look past the border without
    // a check of its own.
    bool Covers(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns && y < rows && covered[y * columns + x];
    }
    // Looks at the cell and its eight neighbours, which is the one-cell tolerance used by
    // StrayCells.
    bool CoversNear(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (Covers(x + dx, y + dy)) return true;
            }
        }
        return false;
    }
    int Count() const { return static_cast<int>(std::count(covered.begin(), covered.end(), true)); }
    glm::dvec3 MeanColor() const {
        glm::dvec3 sum(0.0);
        // Averages over covered cells only, so a slightly larger or smaller outline does not shift
        // the mean by itself. With nothing covered the divisor is held at 1 and the result is
        // black.
        for (std::size_t i = 0; i < color.size(); ++i) sum += covered[i] ? color[i] : glm::dvec3(0);
        return sum / std::max(1.0, static_cast<double>(Count()));
    }
};

// Twice the signed area of triangle a, b, p: positive when p lies to the left of the line from a
// to b, zero on it. With a = (0, 0), b = (1, 0) and p = (0, 1) it is 1.
double EdgeSide(glm::dvec2 a, glm::dvec2 b, glm::dvec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
}

// Looks along -axis * facing (from the +axis side when facing is +1), `cell` world units a cell.
FarView LookAlong(const MeshData& mesh, int axis, double facing, const MeshBounds& frame,
                  double cell) {
    // The two other axes in cyclic order: looking along y (1) gives u = z (2) and v = x (0).
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const glm::dvec3 low(frame.min);
    FarView view;
    // The extra column and row hold points on the far edge itself. A width of 12 with cells of 3
    // puts the last point at 4.0, which is cell 4 and so needs five columns. Views to be compared
    // must be given the same frame and cell size, or their grids will not match.
    view.columns = static_cast<int>(std::ceil(frame.Size()[u] / cell)) + 1;
    view.rows = static_cast<int>(std::ceil(frame.Size()[v] / cell)) + 1;
    view.covered.assign(view.columns * view.rows, false);
    view.color.assign(view.columns * view.rows, glm::dvec3(0));
    std::vector<double> nearest(view.columns * view.rows, -1e30);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        glm::dvec2 p[3];
        double depth[3];
        glm::dvec3 rgb[3];
        for (int k = 0; k < 3; ++k) {
            const glm::dvec3 q = Corner(mesh, t + k);
            p[k] = {(q[u] - low[u]) / cell, (q[v] - low[v]) / cell};
            // With the sign of facing applied, a larger depth is nearer the eye from either side,
            // which is why the buffer above starts at a huge negative number.
            depth[k] = facing * q[axis];
            rgb[k] = glm::dvec3(glm::ivec3(mesh.colors[mesh.indices[t + k]]));
        }
        // The sign is kept. Dividing by it below makes the weights positive inside the triangle
        // for either winding, so faces turned away are drawn as well and simply lose to nearer
        // ones.
        const double area = EdgeSide(p[0], p[1], p[2]);
        if (std::abs(area) < 1e-12) continue;  // seen edge on
        // Keeps the loops inside the grid, since a coarse build may reach slightly beyond the full
        // model's bounds that set the frame.
        const auto clampTo = [](double value, int size) {
            return std::clamp(static_cast<int>(value), 0, size - 1);
        };
        const int x0 = clampTo(std::min({p[0].x, p[1].x, p[2].x}), view.columns);
        const int x1 = clampTo(std::max({p[0].x, p[1].x, p[2].x}), view.columns);
        const int y0 = clampTo(std::min({p[0].y, p[1].y, p[2].y}), view.rows);
        const int y1 = clampTo(std::max({p[0].y, p[1].y, p[2].y}), view.rows);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::dvec2 centre(x + 0.5, y + 0.5);
                // Each weight is the area opposite its corner over the whole area, and the three
                // add up to 1. For corners (0, 0), (2, 0), (0, 2) and centre (0.5, 0.5) the area
                // term is 4 and the weights are 0.5, 0.25 and 0.25. A negative weight means the
                // centre lies outside, and such a cell is left alone.
                const double w0 = EdgeSide(p[1], p[2], centre) / area;
                const double w1 = EdgeSide(p[2], p[0], centre) / area;
                const double w2 = 1.0 - w0 - w1;
                if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) continue;
                const double d = w0 * depth[0] + w1 * depth[1] + w2 * depth[2];
                const int at = y * view.columns + x;
                // At equal depth the triangle drawn first stays, so the result follows the index
                // order.
                if (d <= nearest[at]) continue;
                nearest[at] = d;
                view.covered[at] = true;
                view.color[at] = w0 * rgb[0] + w1 * rgb[1] + w2 * rgb[2];
            }
        }
    }
    return view;
}

// Cells covered by one view with no covered cell of the other within one cell: the outline has
// moved by more than a cell there.
int StrayCells(const FarView& a, const FarView& b) {
    int stray = 0;
    for (int y = 0; y < a.rows; ++y) {
        for (int x = 0; x < a.columns; ++x) {
            // Checked both ways, so lost and added parts both count. If a row is covered over
            // cells 0..4 in one view and 0..2 in the other, cell 3 still touches cell 2 and only
            // cell 4 is stray.
            stray +=
                (a.Covers(x, y) && !b.CoversNear(x, y)) || (b.Covers(x, y) && !a.CoversNear(x, y))
                    ? 1
                    : 0;
        }
    }
    return stray;
}

// Measures to the farthest vertex, which can be less than half the diagonal of the bounds, because
// a model need not reach into the corners of its box.
double BoundingRadius(const MeshData& mesh) {
    const glm::vec3 centre = ComputeBounds(mesh).Center();
    double radius = 0.0;
    for (const glm::vec3& p : mesh.positions) {
        radius = std::max(radius, static_cast<double>(glm::length(p - centre)));
    }
    return radius;
}

// The most triangles a coarse build may keep, as a share of the full model's.
double TriangleShareBudget(MeshKind kind, Detail detail) {
    // Any level other than Middle gets the second, stricter share; the callers ask for Middle and
    // Far only.
    const bool middle = detail == Detail::Middle;
    switch (kind) {
        case MeshKind::AirTank:
            return middle ? 0.75 : 0.5;
        case MeshKind::Diver:
            return middle ? 0.8 : 0.45;
        case MeshKind::Coral:  // branches and fans are thin already
            return middle ? 1.0 : 0.85;
        case MeshKind::Kelp:
            return middle ? 0.75 : 0.5;
        default:  // creatures
            return middle ? 0.75 : 0.35;
    }
}

struct DetailBudget {
    Detail detail;
    float takesOverAt;     // screen radius in pixels
    double maxStrayShare;  // of the full model's covered cells
    double maxColorShift;  // of the mean colour seen along an axis, per channel (0..255)
};

// Each coarse build seen along the three axes, both ways, on a grid of the pixels the model
// spans when the renderer takes that build up: the outline stays within a pixel of the full
// model's nearly everywhere and the colours seen from afar stay the same.
class LowDetailKind : public testing::TestWithParam<MeshKind> {};

TEST_P(LowDetailKind, KeepsTheSilhouetteAndColoursWithAFractionOfTheTriangles) {
    const DetailBudget budgets[] = {{Detail::Middle, kMiddleDetailBelowPixels, 0.03, 12.0},
                                    {Detail::Far, kFarDetailBelowPixels, 0.04, 15.0}};
    for (const int variant : VariantsToCheck(GetParam())) {
        const MeshData full = BuildMesh(GetParam(), variant);
        const MeshBounds frame = ComputeBounds(full);
        for (const DetailBudget& budget : budgets) {
            SCOPED_TRACE(std::string(DetailName(budget.detail)) + " variant " +
                         std::to_string(variant));
            const MeshData coarse = BuildMesh(GetParam(), variant, budget.detail);
            EXPECT_LE(static_cast<double>(TriangleCount(coarse)),
                      TriangleShareBudget(GetParam(), budget.detail) *
                          static_cast<double>(TriangleCount(full)));
            // Sizes a cell to one screen pixel at the moment this build takes over. A model of
            // radius 2 that changes at a radius of 40 pixels would get cells of 0.05 units. The
            // full model's radius and frame are used for both views so that their grids line up.
            const double cell = BoundingRadius(full) / budget.takesOverAt;
            for (int axis = 0; axis < 3; ++axis) {
                for (const double facing : {-1.0, 1.0}) {
                    SCOPED_TRACE("seen along axis " + std::to_string(axis) + " from " +
                                 (facing > 0 ? "+" : "-"));
                    const FarView near = LookAlong(full, axis, facing, frame, cell);
                    const FarView far = LookAlong(coarse, axis, facing, frame, cell);
                    // The extra 1 keeps a very small view from failing over a single cell. With
                    // 1000 covered cells and a share of 0.03, up to 31 may stray.
                    EXPECT_LE(StrayCells(near, far), budget.maxStrayShare * near.Count() + 1)
                        << "of " << near.Count() << " cells";
                    const glm::dvec3 shift = glm::abs(near.MeanColor() - far.MeanColor());
                    EXPECT_LE(std::max({shift.x, shift.y, shift.z}), budget.maxColorShift)
                        << shift.x << " " << shift.y << " " << shift.z;
                }
            }
        }
    }
}

// Where the tiny build takes over, a creature is a handful of pixels across: on that grid it looks
// as like the full model as the far build would, within a cell's share and 16 levels of colour
// (of 255), with 70 % of the far build's triangles or fewer.
TEST(LowDetail, TinyLooksAsLikeTheFullModelAsTheFarBuildAtItsSize) {
    for (const MeshKind kind : kAllMeshKinds) {
        if (CoarsestDetail(kind) != Detail::Tiny) continue;
        SCOPED_TRACE(std::string(MeshKindName(kind)));
        const MeshData full = BuildMesh(kind, 0);
        const MeshData far = BuildMesh(kind, 0, Detail::Far);
        const MeshData tiny = BuildMesh(kind, 0, Detail::Tiny);
        // Written in whole numbers to avoid rounding: if the far build has 150 triangles, the tiny
        // one may have 105.
        EXPECT_LE(10 * TriangleCount(tiny), 7 * TriangleCount(far));
        const MeshBounds frame = ComputeBounds(full);
        const double cell = BoundingRadius(full) / kTinyDetailBelowPixels;
        for (int axis = 0; axis < 3; ++axis) {
            for (const double facing : {-1.0, 1.0}) {
                SCOPED_TRACE("seen along axis " + std::to_string(axis) + " from " +
                             (facing > 0 ? "+" : "-"));
                const FarView fullView = LookAlong(full, axis, facing, frame, cell);
                const FarView farView = LookAlong(far, axis, facing, frame, cell);
                const FarView tinyView = LookAlong(tiny, axis, facing, frame, cell);
                // Measured against the far build's own error, not against zero, as at this size
                // that one differs from the full model too. With 100 covered cells and 2 strays
                // from the far build, the tiny one may have 2 + 5 + 1 = 8.
                EXPECT_LE(StrayCells(fullView, tinyView),
                          StrayCells(fullView, farView) + 0.05 * fullView.Count() + 1)
                    << "of " << fullView.Count() << " cells";
                const glm::dvec3 farShift = glm::abs(fullView.MeanColor() - farView.MeanColor());
                const glm::dvec3 tinyShift = glm::abs(fullView.MeanColor() - tinyView.MeanColor());
                EXPECT_LE(std::max({tinyShift.x, tinyShift.y, tinyShift.z}),
                          std::max({farShift.x, farShift.y, farShift.z}) + 16.0)
                    << tinyShift.x << " " << tinyShift.y << " " << tinyShift.z;
            }
        }
    }
}

// An absolute limit beside the relative one in TriangleShareBudget: 35 % of a full model with 1000
// triangles would be 350, which is allowed there but too many here.
TEST(LowDetail, FarCreaturesTakeAtMost150Triangles) {
    for (const MeshKind kind : {MeshKind::Shark, MeshKind::BigShark, MeshKind::BlueWhale,
                                MeshKind::HumpbackWhale, MeshKind::Orca, MeshKind::Dolphin}) {
        EXPECT_LE(TriangleCount(BuildMesh(kind, 0, Detail::Far)), 150u) << MeshKindName(kind);
    }
}

std::vector<MeshKind> KindsWithLowDetail() {
    std::vector<MeshKind> kinds;
    for (const MeshKind kind : kAllMeshKinds) {
        if (HasLowDetail(kind)) kinds.push_back(kind);
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Kinds, LowDetailKind, testing::ValuesIn(KindsWithLowDetail()),
                         [](const testing::TestParamInfo<MeshKind>& info) {
                             return std::string(MeshKindName(info.param));
                         });

TEST(Outline, SimplifyingDropsTheFlattestBendFirst) {
    // Only (1, 0) lies on a straight run between its neighbours, so it is the first to go. A
    // target below what the shape needs stops at the minimum, and one above the number of points
    // returns the outline unchanged.
    const std::vector<glm::vec2> path = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 0}};
    EXPECT_EQ(SimplifiedOutline(path, 4, OutlineEnds::Open),
              (std::vector<glm::vec2>{{0, 0}, {2, 0}, {3, 1}, {4, 0}}));
    EXPECT_EQ(SimplifiedOutline(path, 1, OutlineEnds::Open),
              (std::vector<glm::vec2>{{0, 0}, {4, 0}}))
        << "an open outline keeps its ends";
    EXPECT_EQ(SimplifiedOutline(path, 9, OutlineEnds::Open), path);

    // The same rule on a loop: (1, 0) sits in the middle of the bottom side, so removing it leaves
    // the four true corners.
    const std::vector<glm::vec2> square = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_EQ(SimplifiedOutline(square, 4, OutlineEnds::Closed),
              (std::vector<glm::vec2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(SimplifiedOutline(square, 0, OutlineEnds::Closed).size(), 3u)
        << "a closed outline stays a triangle at least";
}

// A triangle as its corners starting from the lowest index: the same triangle, same winding.
std::array<uint32_t, 3> Triangle(const std::vector<uint32_t>& indices, std::size_t first) {
    std::array<uint32_t, 3> t = {indices[first], indices[first + 1], indices[first + 2]};
    // Rotating keeps the cyclic order, which sorting would lose: 7, 2, 5 becomes 2, 5, 7, while
    // the opposite winding 7, 5, 2 becomes 2, 7, 5.
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return t;
}

// A multiset ignores the order of the triangles but keeps count of repeats, so one that is lost,
// doubled or flipped makes two lists differ.
std::multiset<std::array<uint32_t, 3>> Triangles(const std::vector<uint32_t>& indices) {
    std::multiset<std::array<uint32_t, 3>> triangles;
    for (std::size_t t = 0; t < indices.size(); t += 3) triangles.insert(Triangle(indices, t));
    return triangles;
}

TEST(MeshPieces, EveryTriangleLandsInOnePieceThatHoldsIt) {
    const MeshData seabed = BuildMesh(MeshKind::Seabed, 0);
    const CutMesh cut = CutIntoPieces(seabed, 256);
    ASSERT_GT(cut.pieces.size(), 16u);
    EXPECT_LE(cut.pieces.size(), kMaxPieces);
    EXPECT_EQ(Triangles(cut.indices), Triangles(seabed.indices));
    // Tracks where the next piece has to begin. Together with the final comparison it shows that
    // the pieces follow one another without gap or overlap and use up the whole index list.
    uint32_t next = 0;
    for (const MeshPiece& piece : cut.pieces) {
        EXPECT_EQ(piece.firstIndex, next);
        EXPECT_GT(piece.indexCount, 0u);
        EXPECT_EQ(piece.indexCount % 3, 0u);
        for (uint32_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i) {
            // The cut indices still refer to the original mesh's vertices, so positions are read
            // from the seabed. The small slack takes up rounding in the radius.
            EXPECT_LE(glm::length(seabed.positions[cut.indices[i]] - piece.centre),
                      piece.radius + 1e-4f);
        }
        next += piece.indexCount;
    }
    EXPECT_EQ(next, cut.indices.size());
    // Small enough to leave out: all but the one piece of triangles wider than a cell.
    const float whole = glm::length(ComputeBounds(seabed).Size()) / 2;
    const auto small = std::count_if(cut.pieces.begin(), cut.pieces.end(),
                                     [&](const MeshPiece& p) { return p.radius < whole / 4; });
    EXPECT_GE(static_cast<std::size_t>(small), cut.pieces.size() - 1);
}

TEST(MeshPieces, ASmallModelStaysWhole) {
    const MeshData box = MakeBox({1, 2, 3});
    const CutMesh cut = CutIntoPieces(box, 256);
    ASSERT_EQ(cut.pieces.size(), 1u);
    // Compares the lists directly and not as sets: a model left whole must keep the order of its
    // indices too.
    EXPECT_EQ(cut.indices, box.indices);
    EXPECT_EQ(cut.pieces[0].indexCount, box.indices.size());
}

// Height of the highest surface straight above or below (x, z), found by trying each triangle; it
// stays at -1e30 if none is hit. Taking the maximum picks the ground over any underside at the
// same spot.
double MeshSurfaceHeight(const MeshData& mesh, double x, double z) {
    double best = -1e30;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::dvec3 a = Corner(mesh, t);
        const glm::dvec3 b = Corner(mesh, t + 1);
        const glm::dvec3 c = Corner(mesh, t + 2);
        const double area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(area) < 1e-12) continue;  // walls
        // The weights of corners a and b seen from above, with w for c. The small negative
        // tolerance in the test below keeps a point on an edge shared by two triangles from being
        // missed by both through rounding.
        const double u = ((b.x - x) * (c.z - z) - (c.x - x) * (b.z - z)) / area;
        const double v = ((c.x - x) * (a.z - z) - (a.x - x) * (c.z - z)) / area;
        const double w = 1.0 - u - v;
        if (u < -1e-9 || v < -1e-9 || w < -1e-9) continue;
        best = std::max(best, u * a.y + v * b.y + w * c.y);
    }
    return best;
}

TEST(SeabedMesh, HeightGridMatchesTheMesh) {
    terrain::SeabedParams params;
    // The numbers give square cells of 3 units, 60 / 20 and 36 / 12. The origin is the corner at
    // half the size from the centre: 10 - 30 = -20 and 5 - 18 = -13, with y taken over as it is.
    // Points number one more than cells on each axis.
    params.centre = {10.0f, -20.0f, 5.0f};
    params.size = {60.0f, 36.0f};
    params.cells = {20, 12};
    params.seed = 9;
    const terrain::SeabedHeights grid = terrain::MakeSeabedHeights(params);
    const MeshData mesh = BuildSeabed(params);
    ASSERT_EQ(grid.columns, 21);
    ASSERT_EQ(grid.rows, 13);
    ASSERT_EQ(grid.heights.size(), 21u * 13u);
    EXPECT_EQ(grid.origin, glm::vec3(-20.0f, -20.0f, -13.0f));

    // Relies on the builder putting the ground's vertices first, before those of the skirt. The
    // search asks for exactly equal floats, so grid and mesh must work out their positions in the
    // same way.
    const std::vector<glm::vec3> top(mesh.positions.begin(),
                                     mesh.positions.begin() + grid.heights.size());
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            EXPECT_NE(std::find(top.begin(), top.end(), grid.SamplePosition(c, r)), top.end())
                << c << "," << r;
        }
    }
    // The fixed seed gives the same 200 points on each run. They fall inside cells too, so the
    // grid has to interpolate over the same two triangles per cell that the mesh draws.
    SeededRandom random(3);
    for (int i = 0; i < 200; ++i) {
        const float x = random.Range(grid.origin.x, grid.origin.x + 60.0f);
        const float z = random.Range(grid.origin.z, grid.origin.z + 36.0f);
        EXPECT_NEAR(grid.HeightAt(x, z), MeshSurfaceHeight(mesh, x, z), 1e-3) << x << "," << z;
    }
    // A point beyond the edge takes the height of the nearest place on the grid, here the first
    // corner.
    EXPECT_FLOAT_EQ(grid.HeightAt(grid.origin.x - 50.0f, grid.origin.z - 50.0f),
                    grid.origin.y + grid.At(0, 0));
    // The skirt hangs from the ground's lowest point by skirtDepth, which sets the bottom of the
    // whole mesh.
    const float lowest = *std::min_element(grid.heights.begin(), grid.heights.end());
    EXPECT_NEAR(ComputeBounds(mesh).min.y, grid.origin.y + lowest - params.skirtDepth, 1e-4);
}

TEST(SeabedMesh, SeedsShapeDifferentGround) {
    terrain::SeabedParams params;
    params.cells = {16, 16};
    const terrain::SeabedHeights first = terrain::MakeSeabedHeights(params);
    // Only the seed changes between the two grids, so a difference can come from nothing else. The
    // check counts on the default seed not being 2.
    params.seed = 2;
    const terrain::SeabedHeights second = terrain::MakeSeabedHeights(params);
    EXPECT_NE(first.heights, second.heights);
    const auto [low, high] = std::minmax_element(first.heights.begin(), first.heights.end());
    EXPECT_GT(*high - *low, 1.0f);
}

TEST(SeabedMesh, BadParametersAreLoggedAndClamped) {
    terrain::SeabedParams params;
    // Each count is clamped on its own, 0 up to 1 and 2000 down to 512, which gives 2 and 513 grid
    // points. The size is replaced as a whole, although 10 would do on its own axis.
    params.cells = {0, 2000};
    params.size = {-5.0f, 10.0f};
    LogCapture log;
    const terrain::SeabedHeights grid = terrain::MakeSeabedHeights(params);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Seabed: cells.x = 0 is outside 1..512; using 1"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Seabed: cells.y = 2000 is outside 1..512; using 512"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Seabed: size must be positive on both axes; using 240 x 240"));
    EXPECT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.rows, 513);
    // BuildSeabed receives the same bad values again and has to correct them itself to give a
    // sound mesh.
    EXPECT_EQ(DescribeDefect(BuildSeabed(params)), "");
}

// The glow's strength is the vertex alpha: strong low down, nothing at the top, so the column
// has no hard upper end.
TEST(BeaconMesh, IsStrongLowDownAndFadesToNothingAtTheTop) {
    const MeshData beacon = BuildMesh(MeshKind::Beacon, 0);
    const MeshBounds bounds = ComputeBounds(beacon);
    EXPECT_NEAR(bounds.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-3f);
    int strongest = 0;
    float strongestAt = 1;
    for (std::size_t i = 0; i < beacon.positions.size(); ++i) {
        const float y = beacon.positions[i].y;
        const int alpha = beacon.colors[i].w;
        if (y > 0.999f) {
            EXPECT_EQ(alpha, 0) << "at the top";
        }
        // The strict comparison keeps the first vertex among those of equal alpha, so strongestAt
        // depends on the vertex order when several share the highest value.
        if (alpha > strongest) {
            strongest = alpha;
            strongestAt = y;
        }
    }
    EXPECT_GT(strongest, 150);
    EXPECT_LT(strongestAt, 0.3f) << "strongest near the foot, by the target";
}

TEST(BeaconMesh, BadCountsAreLoggedAndClamped) {
    LogCapture log;
    // One count is too low and the other too high, so both ends of the clamping are exercised by a
    // single build, and the clamped result must still be a closed mesh.
    const MeshData beacon = BuildBeacon({.segments = 2, .rings = 100});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Beacon: segments = 2 is outside 3..64; using 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Beacon: rings = 100 is outside 2..32; using 32"));
    EXPECT_EQ(DescribeDefect(beacon), "");
}

}  // namespace
}  // namespace deepreef::mesh
