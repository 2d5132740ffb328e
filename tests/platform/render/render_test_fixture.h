// Renders hand-made scenes off screen through the real renderer: one hidden window and renderer
// for the whole test program (GL start-up is slow on a software rasteriser), a fresh runtime per
// test. Each picture is kept as a PNG under the build folder's test-output/render/ for a person
// to look at, and every frame must be free of GL errors. When no GL context can be had the tests
// are skipped, saying why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/gl_window.h"
#include "platform/device/screen.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "support/harness.h"

namespace deepreef::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    glm::ivec4 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // The mean colour of a rectangle of pixels.
    glm::vec3 Mean(int x0, int y0, int x1, int y1) const {
        glm::dvec3 sum(0);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) sum += glm::dvec3(glm::ivec3(At(x, y)));
        }
        return glm::vec3(sum / static_cast<double>((x1 - x0) * (y1 - y0)));
    }
    // Pixels of a rectangle within `tolerance` (per channel, 0..255) of `rgb`.
    int CountNear(int x0, int y0, int x1, int y1, glm::ivec3 rgb, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::ivec3 d = glm::abs(glm::ivec3(At(x, y)) - rgb);
                n += d.x <= tolerance && d.y <= tolerance && d.z <= tolerance ? 1 : 0;
            }
        }
        return n;
    }
};

inline bool NearColor(glm::ivec4 pixel, glm::ivec3 rgb, int tolerance) {
    const glm::ivec3 d = glm::abs(glm::ivec3(pixel) - rgb);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

class RenderFixture : public RuntimeFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    static void SetUpTestSuite() {
        if (window_ != nullptr) return;
        window_ = std::make_unique<GlWindow>();
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.resizable = false;
        options.vsync = false;
        if (!window_->Open(options)) {
            skipReason_ = "no OpenGL ES 3.0 context here (set SDL_VIDEODRIVER=offscreen)";
            return;
        }
        renderer_ = std::make_unique<Renderer>();
        if (!renderer_->Init()) skipReason_ = "the renderer does not start";
    }

    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        Screen::Resize(kWidth, kHeight, ScreenOrientation::LandscapeLeft);
    }

    Renderer& renderer() { return *renderer_; }

    // Draws the runtime as it is now and keeps the picture as test-output/render/<name>.png.
    Picture Render(const std::string& name) {
        const int errorsBefore = renderer_->totalGlErrors();
        renderer_->Draw(rt().context(), kWidth, kHeight);
        Picture p{kWidth, kHeight, {}};
        Renderer::ReadPixels(kWidth, kHeight, p.rgba);
        const std::filesystem::path dir =
            std::filesystem::path(DEEPREEF_TEST_OUTPUT_DIR) / "render";
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        EXPECT_TRUE(WritePng(
            dir / (std::string(test->test_suite_name()) + "." + test->name() + "." + name + ".png"),
            kWidth, kHeight, p.rgba));
        EXPECT_EQ(renderer_->totalGlErrors(), errorsBefore) << "GL errors while drawing " << name;
        return p;
    }

private:
    // Kept for the whole program: the context must outlive every test. The renderer goes first
    // at exit (reverse order of definition), while its context is still there.
    static inline std::unique_ptr<GlWindow> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string skipReason_;
};

}  // namespace deepreef::testing
