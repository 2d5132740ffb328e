// The renderer's GLSL ES 3.00 sources.
//   world     lit, fogged models with a rim colour of their own, instanced; lit and fogged per
//             vertex, with caustics per pixel on upward faces under water
//   water     the sea surface: a sea reflecting the sky from above, a bright rippled ceiling with
//             its window of sky from below (a program for each side)
//   sky       what lies behind everything above water: sky, horizon and sun, per pixel
//   depths    what lies behind everything below water: the blue-green depths with light shafts
//             from the surface, per corner of a screen grid
//   ui        screen-space quads from the UI atlas
#pragma once

namespace deepreef::gl::shaders {

extern const char* const kWorldVertex;
extern const char* const kWaterVertex;
// The start of the world and water fragment shaders: uniforms, the fragment's world position,
// fog, caustics, ripples.
extern const char* const kSceneCommon;
extern const char* const kWorldFragment;
extern const char* const kWaterFromAboveFragment;
extern const char* const kWaterFromBelowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kDepthsVertex;
extern const char* const kDepthsFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace deepreef::gl::shaders
