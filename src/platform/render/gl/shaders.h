// The renderer's GLSL ES 3.00 sources.
//   world     lit, fogged models, instanced; caustics on upward faces under water
//   water     the sea surface: a sea reflecting the sky from above, a bright rippled ceiling with
//             its window of sky from below
//   backdrop  what lies behind everything: sky, horizon and sun above water; the blue-green
//             depths with light shafts from the surface below it
//   ui        screen-space quads from the UI atlas
#pragma once

namespace deepreef::gl::shaders {

extern const char* const kWorldVertex;
// The start of the world and water fragment shaders: uniforms, the fragment's world position,
// fog, caustics, ripples.
extern const char* const kSceneCommon;
extern const char* const kWorldFragment;
extern const char* const kWaterFragment;
extern const char* const kBackdropVertex;
extern const char* const kBackdropFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace deepreef::gl::shaders
