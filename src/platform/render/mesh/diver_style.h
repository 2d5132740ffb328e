// What tells the twelve divers apart: colours, head gear and suit pattern.
#pragma once

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

enum class HeadGear { Mask, Helmet, Hood };
enum class SuitPattern { Plain, ChestStripe, LimbBands, SideStripes, Harness };

struct DiverStyle {
    Rgba suit;
    Rgba accent;  // pattern, gloves and trim
    Rgba fins;
    Rgba gear;  // mask frame, helmet shell or hood visor rim
    Rgba skin;
    Rgba tankBody;
    Rgba tankBand;
    HeadGear headGear;
    SuitPattern pattern;
};

// `index` must be in 0..kDiverLookCount-1.
const DiverStyle& DiverStyleFor(int index);

}  // namespace deepreef::mesh
