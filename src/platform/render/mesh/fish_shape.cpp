/*
 * Supplies the proportions from which BuildFish makes each creature. FishShapeFor picks a species
 * and returns a freshly filled FishShape by value, so the caller can alter its copy, as the coarse
 * builds do with the profile. Outlines and positions are shares of body length, and only the
 * length itself is in world units, applied as a scale at the very end. Fields that a species
 * leaves alone keep the defaults of FishShape, or those of the species it starts from.
 */
#include "platform/render/mesh/fish_shape.h"

namespace deepreef::mesh {
namespace {

FishShape Shark() {
    FishShape s;
    s.length = 3.0f;
    // The first value must rise from point to point, because RadiusAt divides by the step between
    // neighbours. The zero radius at both ends closes the body. At the eye, t = 0.9 lies 5/9 of
    // the way from 0.85 to 0.94, which gives a radius of about 0.058.
    s.profile = {{0.0f, 0.0f},    {0.04f, 0.022f}, {0.15f, 0.04f},  {0.35f, 0.085f},  {0.55f, 0.1f},
                 {0.72f, 0.094f}, {0.85f, 0.074f}, {0.94f, 0.045f}, {0.985f, 0.018f}, {1.0f, 0.0f}};
    s.section = {0.85f, 1.0f};
    s.back = {104, 116, 128, 255};
    s.belly = {232, 234, 236, 255};
    // The negative heights at the two ends of the outline sink the fin's base into the back,
    // hiding the joint where the body curves away.
    s.dorsal = {{0.08f, -0.03f}, {-0.07f, 0.15f}, {-0.045f, 0.06f}, {-0.07f, -0.03f}};
    s.dorsalAt = 0.56f;
    // Points are measured from the tail root at t = 0.035, and negative first values sweep
    // backward: the tip at -0.11 lands at t = -0.075, behind the end of the body.
    s.tailUpper = {
        {0.04f, -0.01f}, {-0.01f, 0.03f}, {-0.11f, 0.18f}, {-0.05f, 0.02f}, {-0.03f, -0.01f}};
    s.tailLower = {{0.03f, 0.01f}, {-0.07f, -0.1f}, {-0.03f, -0.01f}};
    s.pectoral = {
        {0.04f, -0.01f}, {-0.02f, 0.07f}, {-0.07f, 0.17f}, {-0.04f, 0.07f}, {-0.04f, -0.01f}};
    s.pectoralAt = 0.68f;
    s.pectoralDroop = 28.0f;
    s.pectoralColor = s.back;
    s.eyeAt = 0.9f;
    return s;
}

// Starts from the smaller shark and keeps its fin positions, pectoral outline, droop and eye
// position, so a change to those in Shark() shows up here too.
FishShape BigShark() {
    FishShape s = Shark();
    s.length = 5.0f;
    s.profile = {{0.0f, 0.0f},    {0.04f, 0.026f}, {0.15f, 0.05f},  {0.35f, 0.11f}, {0.55f, 0.13f},
                 {0.72f, 0.124f}, {0.85f, 0.1f},   {0.94f, 0.068f}, {0.99f, 0.03f}, {1.0f, 0.0f}};
    s.section = {0.9f, 1.05f};
    s.back = {70, 76, 86, 255};
    s.belly = {246, 246, 246, 255};
    s.dorsal = {{0.09f, -0.04f}, {-0.05f, 0.16f}, {-0.04f, 0.07f}, {-0.08f, -0.04f}};
    s.tailUpper = {
        {0.045f, -0.01f}, {-0.01f, 0.035f}, {-0.09f, 0.17f}, {-0.05f, 0.03f}, {-0.03f, -0.01f}};
    s.tailLower = {{0.035f, 0.01f}, {-0.07f, -0.12f}, {-0.03f, -0.01f}};
    // Needed again after the new back colour: the copy from Shark() still holds the smaller
    // shark's grey.
    s.pectoralColor = s.back;
    return s;
}

FishShape BlueWhale() {
    FishShape s;
    s.length = 18.0f;
    s.profile = {{0.0f, 0.0f},   {0.04f, 0.012f}, {0.15f, 0.028f}, {0.35f, 0.055f}, {0.6f, 0.066f},
                 {0.8f, 0.064f}, {0.92f, 0.055f}, {0.98f, 0.034f}, {1.0f, 0.0f}};
    // Wider than tall. At the thickest point, radius 0.066, the half width is 0.066 * 1.15 * 18,
    // about 1.37 units, and the half height about 1.01.
    s.section = {1.15f, 0.85f};
    s.back = {76, 102, 138, 255};
    s.belly = {150, 166, 186, 255};
    s.dorsal = {{0.03f, -0.015f}, {-0.02f, 0.028f}, {-0.025f, 0.01f}, {-0.03f, -0.015f}};
    s.dorsalAt = 0.24f;
    // With flukes, tailUpper describes one side, which AddFins lays flat and mirrors. The lower
    // lobe isn't read, so it stays empty.
    s.tail = TailKind::Flukes;
    s.tailUpper = {
        {0.02f, -0.005f}, {-0.02f, 0.04f}, {-0.06f, 0.1f}, {-0.05f, 0.04f}, {-0.035f, -0.005f}};
    s.pectoral = {
        {0.02f, -0.01f}, {-0.01f, 0.05f}, {-0.04f, 0.1f}, {-0.02f, 0.04f}, {-0.02f, -0.01f}};
    s.pectoralAt = 0.7f;
    s.pectoralDroop = 30.0f;
    s.pectoralColor = s.back;
    s.eyeAt = 0.88f;
    return s;
}

FishShape Humpback() {
    FishShape s;
    s.length = 12.0f;
    s.profile = {{0.0f, 0.0f},    {0.04f, 0.016f}, {0.15f, 0.042f},
                 {0.35f, 0.088f}, {0.55f, 0.112f}, {0.75f, 0.106f},
                 {0.9f, 0.08f},   {0.97f, 0.046f}, {1.0f, 0.0f}};
    s.section = {1.0f, 0.95f};
    s.back = {46, 50, 58, 255};
    s.belly = {196, 198, 204, 255};
    s.dorsal = {{0.04f, -0.02f}, {-0.01f, 0.035f}, {-0.04f, 0.02f}, {-0.05f, -0.02f}};
    s.dorsalAt = 0.3f;
    s.tail = TailKind::Flukes;
    s.tailUpper = {
        {0.025f, -0.005f}, {-0.02f, 0.06f}, {-0.07f, 0.15f}, {-0.055f, 0.06f}, {-0.04f, -0.005f}};
    // By far the longest pectorals of the set: 0.32 of the body length, or 3.84 units at a length
    // of 12.
    s.pectoral = {
        {0.03f, -0.01f}, {0.0f, 0.12f}, {-0.02f, 0.32f}, {-0.04f, 0.12f}, {-0.03f, -0.01f}};
    s.pectoralAt = 0.68f;
    s.pectoralDroop = 20.0f;
    s.pectoralColor = {226, 228, 232, 255};
    s.eyeAt = 0.85f;
    return s;
}

FishShape Orca() {
    FishShape s;
    s.length = 6.0f;
    s.profile = {{0.0f, 0.0f},  {0.04f, 0.02f}, {0.15f, 0.046f}, {0.35f, 0.092f}, {0.55f, 0.11f},
                 {0.75f, 0.1f}, {0.9f, 0.075f}, {0.97f, 0.046f}, {1.0f, 0.0f}};
    s.section = {0.95f, 1.0f};
    s.back = {20, 22, 28, 255};
    s.belly = {242, 242, 242, 255};
    // A much narrower band than the default gives the sharp edge between white and black. At
    // normal.y = -0.25 the colour is already half way to the back's, where the default band would
    // be only about 2% along.
    s.bellyBlend = {-0.3f, -0.2f};
    s.dorsal = {{0.05f, -0.03f}, {-0.01f, 0.19f}, {-0.04f, 0.08f}, {-0.05f, -0.03f}};
    s.dorsalAt = 0.52f;
    s.tail = TailKind::Flukes;
    s.tailUpper = {
        {0.025f, -0.005f}, {-0.02f, 0.06f}, {-0.07f, 0.13f}, {-0.06f, 0.05f}, {-0.045f, -0.005f}};
    s.pectoral = {
        {0.04f, -0.01f}, {0.02f, 0.08f}, {-0.02f, 0.12f}, {-0.05f, 0.07f}, {-0.03f, -0.01f}};
    s.pectoralAt = 0.72f;
    s.pectoralDroop = 35.0f;
    s.pectoralColor = s.back;
    s.eyeAt = 0.86f;
    return s;
}

FishShape Dolphin() {
    FishShape s;
    s.length = 2.4f;
    // The radius drops quickly between t = 0.85 and 0.93 and then stays almost level up to 0.99,
    // which sets a slim beak off from the rounded head.
    s.profile = {{0.0f, 0.0f},    {0.04f, 0.014f}, {0.15f, 0.034f}, {0.35f, 0.075f},
                 {0.55f, 0.09f},  {0.75f, 0.08f},  {0.85f, 0.062f}, {0.885f, 0.042f},
                 {0.93f, 0.027f}, {0.99f, 0.019f}, {1.0f, 0.0f}};
    s.section = {0.9f, 1.0f};
    s.back = {96, 110, 132, 255};
    s.belly = {214, 218, 226, 255};
    s.dorsal = {
        {0.06f, -0.03f}, {0.0f, 0.05f}, {-0.06f, 0.11f}, {-0.045f, 0.04f}, {-0.06f, -0.03f}};
    s.dorsalAt = 0.52f;
    s.tail = TailKind::Flukes;
    s.tailUpper = {
        {0.025f, -0.005f}, {-0.01f, 0.05f}, {-0.06f, 0.11f}, {-0.045f, 0.05f}, {-0.04f, -0.005f}};
    s.pectoral = {
        {0.03f, -0.01f}, {0.0f, 0.05f}, {-0.05f, 0.1f}, {-0.03f, 0.04f}, {-0.03f, -0.01f}};
    s.pectoralAt = 0.72f;
    s.pectoralDroop = 35.0f;
    s.pectoralColor = s.back;
    s.eyeAt = 0.86f;
    return s;
}

}  // namespace

FishShape FishShapeFor(FishSpecies species) {
    switch (species) {
        case FishSpecies::Shark:
            return Shark();
        case FishSpecies::BigShark:
            return BigShark();
        case FishSpecies::BlueWhale:
            return BlueWhale();
        case FishSpecies::HumpbackWhale:
            return Humpback();
        case FishSpecies::Orca:
            return Orca();
        case FishSpecies::Dolphin:
            return Dolphin();
    }
    // Reached only when the value is none of the named species, for instance after a cast from an
    // integer; such a value gets the shark.
    return Shark();
}

}  // namespace deepreef::mesh
