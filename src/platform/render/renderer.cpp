/*
 * Draws one runtime's frame: the world through the active camera, then the interface over it,
 * gathering statistics and GL errors along the way. Init must run first, since it loads the font,
 * builds the atlas and sets up the passes. Separate calls limit how far the GPU may lag behind and
 * read the finished picture back. GL calls run throughout, so the context must be current.
 */
#include "platform/render/renderer.h"

#include <optional>

#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/render/advert_overlay.h"
#include "platform/render/camera.h"
#include "platform/render/driver_allocations.h"
#include "platform/render/frame_view.h"
#include "platform/render/gl/backdrop_pass.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/glow_pass.h"
#include "platform/render/gl/ui_pass.h"
#include "platform/render/gl/world_pass.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/ui_painter.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/services.h"

namespace deepreef {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

#ifdef NDEBUG
constexpr bool kCheckEachPass = false;
#else
constexpr bool kCheckEachPass = true;
#endif

}  // namespace

struct Renderer::Impl {
    // Font and atlas are declared before the draw list because members are initialised in this
    // order and the list is constructed from both.
    Font font;
    UiAtlas atlas;
    UiDrawList ui{atlas, font};
    UiPainter painter;
    std::vector<BannerOnScreen> banners;
    gl::BackdropPass backdrop;
    gl::WorldPass world;
    gl::GlowPass glow;
    gl::UiPass uiPass;
    GLsync previousFrame = nullptr;

    ~Impl() {
        // Deleting the fence is a GL call, so the context must still be current when the renderer
        // is destroyed.
        if (previousFrame != nullptr) glDeleteSync(previousFrame);
    }
    int Check(const char* pass) const { return kCheckEachPass ? gl::DrainErrors(pass) : 0; }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

const UiDrawList& Renderer::uiDrawList() const {
    return impl_->ui;
}

bool Renderer::Init(const std::filesystem::path& fontFile) {
    const DriverAllocationsIgnored driverStarting;
    // A font that cannot be loaded is logged there; the game then runs without texts.
    static_cast<void>(impl_->font.Load(fontFile));
    // The atlas has to be built before the UI pass is initialised with it below.
    impl_->atlas.Build(impl_->font, Sprite::All());
    impl_->banners.reserve(8);
    // The chain stops at the first pass that fails, leaving later ones without set-up.
    const bool ok = impl_->backdrop.Init() && impl_->world.Init() && impl_->glow.Init() &&
                    impl_->uiPass.Init(impl_->atlas);
    totalGlErrors_ += gl::DrainErrors("renderer set-up");
    if (!ok) Log::Error("renderer: cannot start (see the shader errors above)");
    return ok;
}

void Renderer::Draw(RuntimeContext& runtime, int width, int height) {
    // The cameras, lights and renderers read below are those of the runtime drawn.
    const RuntimeContext::Scope scope(runtime);
    const Clock& clock = runtime.Get<Clock>();
    Services& services = runtime.Get<Services>();
    // The driver starts its rasteriser threads with the first frame.
    [[maybe_unused]] const std::optional<DriverAllocationsIgnored> driverStarting =
        drawnFrames_++ == 0 ? std::make_optional<DriverAllocationsIgnored>() : std::nullopt;
    Impl& d = *impl_;
    RenderStats stats;
    // A window of zero width or height still gives the passes a size of at least 1 by 1.
    const vec2 size(static_cast<float>(std::max(width, 1)),
                    static_cast<float>(std::max(height, 1)));
    const auto now = static_cast<float>(clock.time());
    glViewport(0, 0, width, height);
    const Camera* camera = Camera::Active();
    const Color clear = camera != nullptr ? camera->clearColor : Color{0, 0, 0, 1};
    glClearColor(clear.r, clear.g, clear.b, 1);
    // Clearing obeys the depth mask, so if depth writes were still off from an earlier pass, the
    // old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Without a camera the world is skipped, but the frame is still cleared to black and the
    // interface drawn.
    if (camera != nullptr) {
        const FrameView view = MakeFrameView(*camera, Light::Active(), size, now);
        // Opaque models come first and fill the depth buffer; blended surfaces follow the backdrop
        // because they mix with the colours already there.
        gl::PassStats world = d.world.DrawOpaque(view);
        stats.glErrors += d.Check("the opaque models");
        d.backdrop.Draw(view);
        stats.glErrors += d.Check("the backdrop");
        world += d.world.DrawBlended(view);
        stats.glErrors += d.Check("the see-through models and water");
        world += d.glow.Draw(view);
        stats.glErrors += d.Check("the glows");
        // The extra 1 counts the backdrop, whose draw returns no statistics here.
        stats.drawCalls += world.drawCalls + 1;
        stats.instances = world.instances;
        stats.culled = world.culled;
        stats.triangles = world.triangles;
        stats.instancesAtDetail = world.instancesAtDetail;
    }

    d.ui.Clear();
    d.painter.Paint(runtime.Get<SceneManager>(), d.ui);
    d.banners.clear();
    services.VisibleBanners(d.banners);
    PaintBanners(d.banners, size, d.ui);
    const AdvertScreen& adverts = services.screen();
    if (const AdvertOnScreen* advert = adverts.current()) {
        PaintAdvert(*advert, LayOutAdvert(*advert, adverts.CountdownLeft(clock.time()), size),
                    d.ui);
    }
    stats.uiQuads = static_cast<int>(d.ui.quadCount());
    stats.drawCalls += d.uiPass.Draw(d.ui, size);
    // GL keeps errors until they are read. Where the checks after each pass are compiled out, this
    // also collects errors from the earlier passes, under the UI's name.
    stats.glErrors += gl::DrainErrors("the UI");
    totalGlErrors_ += stats.glErrors;
    last_ = stats;
}

void Renderer::Finish() {
    glFinish();
}

void Renderer::LimitFramesInFlight() {
    // A browser page's animation frames pace the GPU already, and WebGL cannot wait on a fence.
    if constexpr (kInBrowser) return;
    constexpr GLuint64 kPatience = 1'000'000'000;  // ns; a lost frame must not hang the game
    // Waits for the fence set by the previous call before setting a new one, so the CPU gets at
    // most about one frame ahead. The first call finds no fence and does not wait.
    if (impl_->previousFrame != nullptr) {
        // The flush bit sends the pending commands to the GPU; an unsent fence might never signal.
        // After one second the result is ignored and the game goes on.
        glClientWaitSync(impl_->previousFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kPatience);
        glDeleteSync(impl_->previousFrame);
    }
    impl_->previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Renderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    const auto row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> flipped(rgba.size());
    // Rows are packed without padding, matching the row size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // GL's rows run from the bottom.
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 comes from GL row 2, row 1 stays in place and row 2
        // comes from GL row 0.
        std::copy_n(flipped.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    }
    // Blending can leave any alpha in the framebuffer, so every fourth byte is set to opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace deepreef
