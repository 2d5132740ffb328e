/*
 * Draws the built-in sprites from simple shapes. Each drawing function makes a Painter, layers
 * fills and erasures on its transparent canvas in order, and calls Finish to convert the float
 * colours to bytes. Shapes are plain callables from point to distance, so Outline and Rotated can
 * wrap another shape and Painter can take any of them. Later layers cover or cut earlier ones, so
 * the order of calls within a drawing matters.
 */
#include "platform/ui/sprite_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace deepreef {
namespace {

// Shapes are signed distance functions of a point (pixels, y down): negative inside. Painting
// turns the distance into coverage, which gives anti-aliased edges for free.
auto Circle(vec2 c, float r) {
    return [=](vec2 p) { return glm::length(p - c) - r; };
}

auto Ring(vec2 c, float r, float width) {
    // The band straddles the circle line: radius 25 and width 5 cover radii 22.5 to 27.5.
    return [=](vec2 p) { return std::abs(glm::length(p - c) - r) - width * 0.5f; };
}

auto Ellipse(vec2 c, vec2 radii) {
    // Measures in units of the radii, then scales back by the smaller one. The outline is exact,
    // but distances away from it are approximate unless the radii are equal.
    return [=](vec2 p) { return (glm::length((p - c) / radii) - 1) * std::min(radii.x, radii.y); };
}

auto Box(vec2 c, vec2 half, float corner = 0) {
    return [=](vec2 p) {
        // `half` is the outer size, rounding included: the box is shrunk by `corner` here and
        // grown back by the final subtraction. For half (4, 11) and corner 2, the point 4 to the
        // right of the centre has q = (2, -9) and distance 2 - 2 = 0, on the edge.
        const vec2 q = glm::abs(p - c) - half + vec2(corner);
        return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

auto Segment(vec2 a, vec2 b, float width) {
    return [=](vec2 p) {
        const vec2 ab = b - a;
        // Clamping to the ends gives round caps. The ends must differ, since the squared length is
        // the divisor.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + t * ab)) - width * 0.5f;
    };
}

// A convex polygon; the corners may wind either way.
template <std::size_t N>
auto Polygon(std::array<vec2, N> corners) {
    // The sum is twice the signed area, and only its sign is used. The corners (20, 12), (20, 52),
    // (52, 32) sum to -1280, so winding is -1 and flips the edge distances to be negative inside.
    float area = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const vec2 a = corners[i], b = corners[(i + 1) % N];
        area += a.x * b.y - b.x * a.y;
    }
    const float winding = area > 0 ? 1.0f : -1.0f;
    return [=](vec2 p) {
        // The largest distance to an edge line decides: a point is inside only when it is on the
        // inner side of all of them. This is why the polygon must be convex.
        float d = -1e9f;
        for (std::size_t i = 0; i < N; ++i) {
            const vec2 a = corners[i], edge = corners[(i + 1) % N] - a;
            const vec2 rel = p - a;
            d = std::max(d, winding * (edge.y * rel.x - edge.x * rel.y) / glm::length(edge));
        }
        return d;
    };
}

// The outline of a shape, `width` pixels wide.
template <class Shape>
auto Outline(Shape shape, float width) {
    return [=](vec2 p) { return std::abs(shape(p)) - width * 0.5f; };
}

template <class Shape>
auto Rotated(Shape shape, vec2 centre, float degrees) {
    // The point is turned back instead of the shape being turned, hence the minus. With y down,
    // positive degrees turn the shape clockwise: at 90 degrees a tooth at (32, 9) about (32, 32)
    // appears at (55, 32).
    const float a = glm::radians(-degrees), c = std::cos(a), s = std::sin(a);
    return [=](vec2 p) {
        const vec2 r = p - centre;
        return shape(centre + vec2(c * r.x - s * r.y, s * r.x + c * r.y));
    };
}

constexpr Color kWhite{1, 1, 1, 1};

// Takes 0xRRGGBB: 0xF2C230 gives 242, 194 and 48, each divided by 255.
Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

// A canvas of straight-alpha float colours, so stacked layers are rounded to bytes once, in
// Finish.
class Painter {
public:
    Painter(int width, int height)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width * height), Color{0, 0, 0, 0}) {}

    template <class Shape>
    void Fill(Shape shape, Color color) {
        ForEachCovered(shape, [&](Color& dst, float coverage) { Over(dst, color, coverage); });
    }
    // Cuts a shape out of what is painted (holes: a keyhole, a lens).
    template <class Shape>
    void Erase(Shape shape) {
        // Scales alpha only, and cuts through all layers painted so far; a later Fill can paint
        // inside the hole.
        ForEachCovered(shape, [](Color& dst, float coverage) { dst.a *= 1 - coverage; });
    }
    // Overwrites every pixel, alpha included, so it has to come before any shapes.
    void VerticalGradient(Color top, Color bottom) {
        for (int y = 0; y < height_; ++y) {
            const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height_);
            const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                          top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
            for (int x = 0; x < width_; ++x) pixels_[Index(x, y)] = c;
        }
    }

    Sprite Finish(std::string name, int border = 0) const {
        Sprite s{std::move(name), width_, height_, border, {}};
        s.pixels.reserve(pixels_.size() * 4);
        for (const Color& c : pixels_) {
            // This channel order and the row order of pixels_ are what Sprite::PixelAt indexes by.
            for (float channel : {c.r, c.g, c.b, c.a}) {
                s.pixels.push_back(
                    static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
            }
        }
        return s;
    }

    vec2 centre() const { return {width_ * 0.5f, height_ * 0.5f}; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

    template <class Shape, class Apply>
    void ForEachCovered(Shape& shape, Apply apply) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                // Sampled at the pixel's centre: distance 0 covers half the pixel, -0.5 or less
                // all of it, and 0.5 or more leaves it untouched.
                const float coverage =
                    std::clamp(0.5f - shape(vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
                if (coverage > 0) apply(pixels_[Index(x, y)], coverage);
            }
        }
    }

    // Source-over blending for straight alpha: colours are weighted by their alpha and divided by
    // the resulting alpha. White at 0.5 over opaque black gives 0.5 grey with alpha 1.
    static void Over(Color& dst, Color src, float coverage) {
        const float sa = src.a * coverage;
        const float outA = sa + dst.a * (1 - sa);
        // Nothing visible in either layer; dividing by outA would fail.
        if (outA <= 0) return;
        auto mix = [&](float s, float d) { return (s * sa + d * dst.a * (1 - sa)) / outA; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

constexpr int kIcon = 64;

Sprite Coin() {
    Painter p(kIcon, kIcon);
    p.Fill(Circle(p.centre(), 29), Hex(0xC8961E));
    // The smaller disc leaves a 4-pixel rim of the darker one.
    p.Fill(Circle(p.centre(), 25), Hex(0xF2C230));
    p.Fill(Ring(p.centre(), 19, 3), Hex(0xC8961E));
    p.Fill(Box(p.centre(), {4, 11}, 2), Hex(0xC8961E));
    p.Fill(Ellipse({24, 20}, {6, 3}), Hex(0xFFF2B0, 0.8f));
    return p.Finish("coin");
}

Sprite Clock() {
    Painter p(kIcon, kIcon);
    p.Fill(Ring(p.centre(), 25, 5), kWhite);
    p.Fill(Segment(p.centre(), {32, 15}, 4), kWhite);
    p.Fill(Segment(p.centre(), {45, 32}, 4), kWhite);
    p.Fill(Circle(p.centre(), 4), kWhite);
    return p.Finish("clock");
}

Sprite Distance() {
    Painter p(kIcon, kIcon);
    p.Fill(Circle({32, 24}, 17), kWhite);
    // The triangle's top edge at y 31 lies inside the disc, which reaches y 41, so the two join
    // without a gap.
    p.Fill(Polygon<3>({vec2(17, 31), vec2(47, 31), vec2(32, 58)}), kWhite);
    p.Erase(Circle({32, 24}, 7));
    return p.Finish("distance");
}

Sprite Lock() {
    Painter p(kIcon, kIcon);
    p.Fill(Ring({32, 26}, 12, 6), kWhite);
    // The body starts at y 30 and hides the lower part of the ring, leaving an arch above it.
    p.Fill(Box({32, 44}, {19, 14}, 4), kWhite);
    p.Erase(Circle({32, 40}, 4));
    // Overlaps the round hole, which ends at y 44, so both cuts form one keyhole.
    p.Erase(Box({32, 47}, {2, 5}));
    return p.Finish("lock");
}

Sprite Pause() {
    Painter p(kIcon, kIcon);
    p.Fill(Box({22, 32}, {6, 20}, 2), kWhite);
    p.Fill(Box({42, 32}, {6, 20}, 2), kWhite);
    return p.Finish("pause");
}

Sprite Play() {
    Painter p(kIcon, kIcon);
    p.Fill(Polygon<3>({vec2(20, 12), vec2(20, 52), vec2(52, 32)}), kWhite);
    return p.Finish("play");
}

// The play triangle turned round: a step back through a list.
Sprite Previous() {
    Painter p(kIcon, kIcon);
    p.Fill(Polygon<3>({vec2(44, 12), vec2(44, 52), vec2(12, 32)}), kWhite);
    return p.Finish("previous");
}

Sprite Back() {
    Painter p(kIcon, kIcon);
    p.Fill(Polygon<3>({vec2(10, 32), vec2(32, 12), vec2(32, 52)}), kWhite);
    p.Fill(Box({40, 32}, {14, 7}, 2), kWhite);
    return p.Finish("back");
}

Sprite Camera() {
    Painter p(kIcon, kIcon);
    p.Fill(Box({32, 37}, {26, 17}, 5), kWhite);
    p.Fill(Box({24, 18}, {9, 5}, 2), kWhite);
    p.Erase(Circle({32, 37}, 11));
    // Filled after the erasure, which leaves a clear ring 5 pixels wide around the lens.
    p.Fill(Circle({32, 37}, 6), kWhite);
    return p.Finish("camera");
}

// Four small screens: stepping through the fixed viewpoints, unlike the camera of the switch.
Sprite Views() {
    Painter p(kIcon, kIcon);
    for (const vec2 c : {vec2(20, 20), vec2(44, 20), vec2(20, 44), vec2(44, 44)}) {
        p.Fill(Box(c, {10, 8}, 2), kWhite);
        // Leaves a frame 4 pixels thick on each side.
        p.Erase(Box(c, {6, 4}, 1));
    }
    p.Fill(Box({20, 20}, {6, 4}, 1), kWhite);  // the view shown now
    return p.Finish("views");
}

Sprite Settings() {
    Painter p(kIcon, kIcon);
    const vec2 c = p.centre();
    p.Fill(Circle(c, 19), kWhite);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // The unrotated tooth spans y 3 to 15 and the disc begins at y 13, so each tooth overlaps
        // the disc by about 2 pixels.
        p.Fill(Rotated(Box({32, 9}, {5, 6}, 1), c, tooth * 45.0f), kWhite);
    }
    p.Erase(Circle(c, 8));
    return p.Finish("settings");
}

Sprite Fire() {
    Painter p(kIcon, kIcon);
    // The four ticks below run from near the canvas edge across this ring and stop 12 pixels short
    // of the centre, before their round caps.
    p.Fill(Ring(p.centre(), 20, 4), kWhite);
    p.Fill(Segment({32, 4}, {32, 20}, 4), kWhite);
    p.Fill(Segment({32, 44}, {32, 60}, 4), kWhite);
    p.Fill(Segment({4, 32}, {20, 32}, 4), kWhite);
    p.Fill(Segment({44, 32}, {60, 32}, 4), kWhite);
    p.Fill(Circle(p.centre(), 3), kWhite);
    return p.Finish("fire");
}

Sprite Arrow(std::string name, bool up) {
    Painter p(kIcon, kIcon);
    // The down arrow mirrors the up arrow about y 32: tip 10 becomes 54, base 40 becomes 24. The
    // shaft overlaps the head by 4 pixels either way.
    const float tip = up ? 10.0f : 54.0f, base = up ? 40.0f : 24.0f;
    p.Fill(Polygon<3>({vec2(32, tip), vec2(10, base), vec2(54, base)}), kWhite);
    p.Fill(Box({32, up ? 46.0f : 18.0f}, {8, 10}, 2), kWhite);
    return p.Finish(std::move(name));
}

Sprite StickBase() {
    Painter p(kIcon, kIcon);
    p.Fill(Circle(p.centre(), 30), Color{1, 1, 1, 0.2f});
    // Over the faint disc the alpha builds up to 0.7 + 0.2 * 0.3 = 0.76.
    p.Fill(Ring(p.centre(), 29, 3), Color{1, 1, 1, 0.7f});
    return p.Finish("stick_base");
}

Sprite StickKnob() {
    Painter p(kIcon, kIcon);
    p.Fill(Circle(p.centre(), 28), Color{1, 1, 1, 0.85f});
    return p.Finish("stick_knob");
}

Sprite Panel() {
    Painter p(kIcon, kIcon);
    p.Fill(Box(p.centre(), {31, 31}, 12), Hex(0x0B2A40, 0.92f));
    p.Fill(Outline(Box(p.centre(), {29, 29}, 10), 2), Hex(0x5FC4E8, 0.9f));
    // The rounded corners end 13 pixels from the canvas edge, within the border of 16, so
    // stretching leaves them undistorted.
    return p.Finish("panel", 16);
}

Sprite ButtonBackground() {
    Painter p(kIcon, kIcon);
    p.Fill(Box(p.centre(), {31, 31}, 12), Hex(0x1F7FB5));
    // A lighter patch from y 9 to 35 gives the upper part a sheen.
    p.Fill(Box({32, 22}, {27, 13}, 9), Hex(0x4FB3E0, 0.6f));
    return p.Finish("button", 16);
}

Sprite BarFrame() {
    Painter p(64, 16);
    // The outline straddles the edge of the same box that BarFill fills, so the two sprites line
    // up when laid over each other.
    p.Fill(Outline(Box(p.centre(), {30, 6}, 5), 2), kWhite);
    return p.Finish("bar_frame", 6);
}

Sprite BarFill() {
    Painter p(64, 16);
    p.Fill(Box(p.centre(), {30, 6}, 5), kWhite);
    return p.Finish("bar_fill", 6);
}

Sprite White() {
    Painter p(4, 4);
    // The box reaches past the 4x4 canvas on purpose: even the corner pixels lie deeper than 0.5
    // inside, so no edge is softened.
    p.Fill(Box(p.centre(), {3, 3}), kWhite);
    return p.Finish("white");
}

Sprite PromoGameOne() {
    Painter p(128, 64);
    p.VerticalGradient(Hex(0x3CC8F0), Hex(0x0A3A6A));
    p.Fill(Ellipse({60, 34}, {26, 13}), Hex(0xF28C28));
    p.Fill(Polygon<3>({vec2(82, 34), vec2(104, 20), vec2(104, 48)}), Hex(0xF28C28));
    p.Fill(Box({56, 34}, {3, 12}), Hex(0xFFFFFF, 0.85f));
    p.Fill(Circle({46, 30}, 3), Hex(0x10202A));
    // Three rings climbing to the right, at (24, 20), (30, 14) and (36, 8).
    for (int i = 0; i < 3; ++i)
        p.Fill(Ring({24.0f + i * 6, 20.0f - i * 6}, 3, 1.5f), Hex(0xFFFFFF, 0.7f));
    return p.Finish("promo_game_one");
}

Sprite PromoGameTwo() {
    Painter p(128, 64);
    p.VerticalGradient(Hex(0x1C6EA4), Hex(0x06203C));
    p.Fill(Box({64, 58}, {64, 6}), Hex(0xD8C08A));
    // Reaches y 54, 2 pixels into the strip that starts at y 52, so it does not float above it.
    p.Fill(Box({64, 44}, {18, 10}, 2), Hex(0x7A4A20));
    p.Fill(Box({64, 31}, {20, 5}, 3), Hex(0x935C2A));
    p.Fill(Box({64, 42}, {4, 5}, 1), Hex(0xF2C230));
    p.Fill(Circle({100, 14}, 8), Hex(0xFFF2B0, 0.5f));
    p.Fill(Segment({20, 58}, {16, 30}, 3), Hex(0x2FA86A));
    p.Fill(Segment({26, 58}, {30, 36}, 3), Hex(0x2FA86A));
    return p.Finish("promo_game_two");
}

}  // namespace

// A new sprite needs both a call here and a name at the same place in kNames: AssetExists consults
// the names, FindAsset the drawn sprites.
std::vector<Sprite> DrawBuiltInSprites() {
    std::vector<Sprite> sprites;
    sprites.push_back(Coin());
    sprites.push_back(Clock());
    sprites.push_back(Distance());
    sprites.push_back(Lock());
    sprites.push_back(Pause());
    sprites.push_back(Play());
    sprites.push_back(Previous());
    sprites.push_back(Back());
    sprites.push_back(Camera());
    sprites.push_back(Views());
    sprites.push_back(Settings());
    sprites.push_back(Fire());
    sprites.push_back(Arrow("ascend", true));
    sprites.push_back(Arrow("descend", false));
    sprites.push_back(StickBase());
    sprites.push_back(StickKnob());
    sprites.push_back(Panel());
    sprites.push_back(ButtonBackground());
    sprites.push_back(BarFrame());
    sprites.push_back(BarFill());
    sprites.push_back(White());
    sprites.push_back(PromoGameOne());
    sprites.push_back(PromoGameTwo());
    return sprites;
}

std::span<const std::string_view> BuiltInSpriteNames() {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::string_view kNames[] = {
        "coin",      "clock",    "distance",   "lock",           "pause",         "play",
        "previous",  "back",     "camera",     "views",          "settings",      "fire",
        "ascend",    "descend",  "stick_base", "stick_knob",     "panel",         "button",
        "bar_frame", "bar_fill", "white",      "promo_game_one", "promo_game_two"};
    return kNames;
}

}  // namespace deepreef
