// GLSL ES 3.00 sources of the glow program: models added to the picture as light (GlowRenderer).
// Unlit; the fog takes only a share of them (uThroughFog of its density), so they show far past
// where it hides solid models; faces seen edge-on fade out, which makes a column look like a soft
// shaft rather than a tube; and they fade out close to the eye.
#pragma once

namespace deepreef::gl::shaders {

extern const char* const kGlowVertex;
extern const char* const kGlowFragment;

}  // namespace deepreef::gl::shaders
