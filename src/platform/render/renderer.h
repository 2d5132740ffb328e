// The GLES 3.0 renderer: draws one frame of a runtime into the current GL context's framebuffer.
// Order: the active camera's view of every running MeshRenderer with the scene's light and fog
// (render/gl/world_pass.h) around its backdrop (sky or depths) and the glows over them
// (render/gl/glow_pass.h), then the UI (render/ui_painter.h), the advert banners and a
// full-screen advert over everything (render/advert_overlay.h).
// Without an active camera only the UI shows, over black.
//
// Every frame ends with a check for GL errors (each is logged and counted); debug builds also
// check after each pass, naming it. GL stays inside this file's implementation.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/mesh/detail.h"
#include "platform/render/ui_draw_list.h"

namespace deepreef {

class RuntimeContext;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // models drawn
    int culled = 0;     // models outside the view
    int triangles = 0;  // of the models drawn
    // Models drawn at each level of detail, by mesh::Detail; models without coarser builds
    // count as full.
    std::array<int, mesh::kDetailCount> instancesAtDetail{};
    int uiQuads = 0;
    int glErrors = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GLES 3.0 context. False, with an error line, when a shader does not build.
    // A missing font is logged and only texts are left out.
    [[nodiscard]] bool Init(const std::filesystem::path& fontFile = Font::DefaultFile());
    // Draws the runtime's current state into a framebuffer of width x height pixels.
    void Draw(RuntimeContext& runtime, int width, int height);

    const RenderStats& lastFrame() const { return last_; }
    // GL errors seen since Init.
    int totalGlErrors() const { return totalGlErrors_; }
    // The UI of the last frame, as drawn.
    const UiDrawList& uiDrawList() const;

    // Waits until everything drawn so far is in the framebuffer (for timing).
    static void Finish();
    // Call after each swap: waits until the frame before the one just swapped has been drawn, so
    // that at most two frames are in the driver. Where swaps return at once (SDL's offscreen
    // driver, some phones) frames would otherwise pile up there without bound; where swaps wait
    // for the display that frame is long done and this costs nothing.
    void LimitFramesInFlight();
    // The framebuffer's pixels: RGBA, rows from the top, alpha made opaque. Call before swapping.
    static void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderStats last_;
    int totalGlErrors_ = 0;
    long drawnFrames_ = 0;
};

}  // namespace deepreef
