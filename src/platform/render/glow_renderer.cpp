/*
 * Keeps each running glow in its runtime's shared list, using lists_ both to find that list again
 * and to tell whether it is in it.
 */
#include "platform/render/glow_renderer.h"

#include <algorithm>

namespace deepreef {

// Leaves the list even if never disabled, so no dangling pointer stays there; after an earlier
// OnDisable this does nothing.
GlowRenderer::~GlowRenderer() {
    OnDisable();
}

const std::vector<GlowRenderer*>& GlowRenderer::Running() {
    return Current<RenderLists>().glows;
}

void GlowRenderer::OnEnable() {
    if (lists_ != nullptr) return;
    lists_ = &context().Get<RenderLists>();
    lists_->glows.push_back(this);
}

// A scene has a handful of beacons, so a plain search is enough.
void GlowRenderer::OnDisable() {
    if (lists_ == nullptr) return;
    std::erase(lists_->glows, this);
    lists_ = nullptr;
}

void GlowRenderer::Reflect(TypeBuilder<GlowRenderer>& t) {
    t.field("mesh", &GlowRenderer::mesh);
    t.field("variant", &GlowRenderer::variant);
    t.field("color", &GlowRenderer::color);
    t.field("visible", &GlowRenderer::visible);
}

}  // namespace deepreef
