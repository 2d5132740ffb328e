/*
 * Keeps the fixed table of diver looks and hands out one row of it by index. The named colours
 * serve several rows, while a shade particular to one look is written out in its row. The table is
 * built at compile time and nothing changes it, so callers share the same rows and need no copy.
 */
#include "platform/render/mesh/diver_style.h"

#include "platform/render/mesh/diver.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kBlack{34, 34, 38, 255};
constexpr Rgba kChalk{236, 236, 232, 255};
constexpr Rgba kYellow{246, 206, 40, 255};
constexpr Rgba kOrange{244, 128, 32, 255};
constexpr Rgba kRed{206, 40, 44, 255};
constexpr Rgba kNavy{30, 44, 110, 255};
constexpr Rgba kSilver{190, 194, 202, 255};
constexpr Rgba kBrass{196, 150, 64, 255};
constexpr Rgba kBlue{40, 92, 196, 255};
constexpr Rgba kLightSkin{232, 190, 160, 255};
constexpr Rgba kTanSkin{196, 144, 104, 255};
constexpr Rgba kDarkSkin{126, 84, 58, 255};

using enum HeadGear;
using enum SuitPattern;

// A row's place is its look index, and its values follow the field order of DiverStyle: suit,
// accent, fins, gear, skin, tank body, tank band, head gear, pattern. The first seven share one
// type, so swapping two of them still compiles.
constexpr DiverStyle kStyles[kDiverLookCount] = {
    {kBlack, kYellow, kYellow, kYellow, kLightSkin, kYellow, kBlack, Mask, ChestStripe},
    {kNavy, kOrange, kOrange, kBlack, kTanSkin, kSilver, kOrange, Mask, LimbBands},
    {kRed, kChalk, kBlack, kBrass, kLightSkin, kSilver, kRed, Helmet, SideStripes},
    {{40, 120, 60, 255},
     kBlack,
     {40, 120, 60, 255},
     kBlack,
     kDarkSkin,
     kYellow,
     kBlack,
     Hood,
     Harness},
    {kOrange, kNavy, kNavy, kSilver, kTanSkin, kBlue, kYellow, Helmet, ChestStripe},
    {kChalk, kRed, kRed, kRed, kDarkSkin, kRed, kChalk, Mask, LimbBands},
    {{112, 54, 160, 255},
     {60, 220, 230, 255},
     {60, 220, 230, 255},
     kBlack,
     kLightSkin,
     kSilver,
     {112, 54, 160, 255},
     Hood,
     SideStripes},
    {{20, 140, 150, 255},
     kYellow,
     kBlack,
     kYellow,
     kDarkSkin,
     kYellow,
     {20, 140, 150, 255},
     Mask,
     Harness},
    {{120, 124, 132, 255},
     {150, 230, 60, 255},
     {150, 230, 60, 255},
     {150, 230, 60, 255},
     kTanSkin,
     kBlack,
     {150, 230, 60, 255},
     Helmet,
     LimbBands},
    {{236, 110, 170, 255},
     kBlack,
     kChalk,
     kChalk,
     kLightSkin,
     kChalk,
     {236, 110, 170, 255},
     Hood,
     ChestStripe},
    {{96, 104, 56, 255},
     {176, 150, 100, 255},
     kBlack,
     kBlack,
     kTanSkin,
     {96, 104, 56, 255},
     {176, 150, 100, 255},
     Mask,
     Plain},
    {{232, 180, 40, 255}, kBlack, kBlack, kBlack, kDarkSkin, kBlack, kYellow, Helmet, SideStripes},
};

}  // namespace

// The index is used as it comes, so the caller brings it into range first. The reference points at
// static data and stays valid for the whole run.
const DiverStyle& DiverStyleFor(int index) {
    return kStyles[index];
}

}  // namespace deepreef::mesh
