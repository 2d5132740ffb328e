// The measurements that make each species look like itself, in units of body length.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh/fish.h"

namespace deepreef::mesh {

enum class TailKind { UprightLobes, Flukes };

struct FishShape {
    float length = 1.0f;
    // Body radius along the length: (t, radius) with t = 0 at the tail and 1 at the nose.
    std::vector<glm::vec2> profile;
    glm::vec2 section{1.0f, 1.0f};  // cross-section stretch: width, height
    Rgba back, belly;
    glm::vec2 bellyBlend{-0.3f, 0.25f};  // normal.y over which the belly colour turns to the back's
    // Fin outlines in the fin's own plane: (along the body, away from the body).
    std::vector<glm::vec2> dorsal;
    float dorsalAt = 0.5f;
    TailKind tail = TailKind::UprightLobes;
    std::vector<glm::vec2> tailUpper;  // upper lobe, or one fluke
    std::vector<glm::vec2> tailLower;  // lower lobe (upright tails only)
    std::vector<glm::vec2> pectoral;
    float pectoralAt = 0.7f;
    float pectoralDroop = 25.0f;  // degrees below horizontal
    Rgba pectoralColor;
    float eyeAt = 0.9f;
};

FishShape FishShapeFor(FishSpecies species);

}  // namespace deepreef::mesh
