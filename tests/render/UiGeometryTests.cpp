// SPDX-License-Identifier: MIT
// Draw list items turned into quads: fill fractions, clipping, sprite shapes and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/UiGeometry.h"
#include "support/TestSupport.h"

using platform::Color;
using platform::UiDrawItem;
using platform::render::FontAtlas;
using platform::render::UiGeometry;
using platform::render::UiVertex;

namespace {

// Turns hand-made draw items into vertices through UiGeometry::Build and checks positions, shape
// coordinates, colours and shader selection. Each visible rectangle, picture or letter becomes one
// quad of six vertices, so vertex counts stand for quad counts. The y axis points up, and localX
// is measured from the centre of the whole rectangle. The fixture starts with an empty font and no
// pictures, and tests that need either fill them before building.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Must match the values Build writes to UiVertex::mode; rectangles, rounded rectangles and circles
// use 0.
constexpr float kModeGlyph = 1, kModeDiamond = 2;

// The item keeps only a pointer to the sprite, so the JSON object must outlive every Build that
// uses the item.
UiDrawItem RectItem(float x, float y, float w, float h, const nlohmann::json* sprite = nullptr) {
    UiDrawItem item;
    item.kind = UiDrawItem::Rect;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.sprite = sprite;
    return item;
}

// Takes a pointer to member, so one helper serves x, y, localX, u and v. An empty list gives 1e9,
// which is why callers check the vertex count first.
float MinOf(const std::vector<UiVertex>& v, float UiVertex::*field) {
    float m = 1e9f;
    for (const auto& e : v) m = std::min(m, e.*field);
    return m;
}
float MaxOf(const std::vector<UiVertex>& v, float UiVertex::*field) {
    float m = -1e9f;
    for (const auto& e : v) m = std::max(m, e.*field);
    return m;
}

class UiGeometryTest : public GameTest {
  protected:
    // Returns a fresh list on each call, but geometry_ is shared by all calls within a test.
    std::vector<UiVertex> Build(const std::vector<UiDrawItem>& items) {
        std::vector<UiVertex> out;
        geometry_.Build(items, font_, &pictures_, out);
        return out;
    }
    FontAtlas font_;                           // empty unless a test loads it: rects need no font
    platform::render::PictureRects pictures_;  // none baked unless a test sets some
    UiGeometry geometry_;
};

TEST_F(UiGeometryTest, APartFilledRectKeepsTheShapeOfTheWholeRect) {
    UiDrawItem bar = RectItem(100, 50, 400, 40);
    bar.fill = 0.25f;
    auto v = Build({bar});
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(MinOf(v, &UiVertex::x), 100);
    // A quarter of 400 is 100, so the bar ends at 100 + 100 = 200.
    EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::x), 200);
    // The rounded ends stay where the full bar has them: shape coordinates are the whole bar's.
    EXPECT_FLOAT_EQ(v[0].halfW, 200);
    // The whole bar's centre is at x 300, so the visible part from 100 to 200 runs from -200 to
    // -100 in shape coordinates.
    EXPECT_FLOAT_EQ(MinOf(v, &UiVertex::localX), -200);
    EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::localX), -100);
}

TEST_F(UiGeometryTest, ARadialFillKeepsTheWholeQuadAndLeavesTheSweepToTheShader) {
    const nlohmann::json ring = {{"shape", "ring"}, {"color", "#6fe08a"}};
    struct Case {
        platform::UiFillOrigin origin;
        bool counterClockwise;
        // Start angles are in radians, clockwise from the top: right is a quarter turn and left is
        // three quarters. The direction is 1 for clockwise and -1 for counter-clockwise.
        float start, direction;
    } cases[] = {
        {platform::UiFillOrigin::Top, false, 0, 1},
        {platform::UiFillOrigin::Right, false, 1.5707963f, 1},
        {platform::UiFillOrigin::Left, true, 4.712389f, -1},
    };
    for (const Case& c : cases) {
        UiDrawItem item = RectItem(10, 10, 100, 100, &ring);
        item.fill = 0.45f;
        item.radial = true;
        // The draw item stores the origin as a plain int, hence the cast.
        item.fillOrigin = static_cast<int>(c.origin);
        item.counterClockwise = c.counterClockwise;
        auto v = Build({item});
        ASSERT_EQ(v.size(), 6u);
        // 10 + 100 = 110 is the full width; cutting it like a bar at 0.45 would end at 55.
        EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::x), 110);  // not cut like a bar
        EXPECT_FLOAT_EQ(v[0].arc, 0.45f);
        EXPECT_NEAR(v[0].arcStart, c.start, 1e-5f);
        EXPECT_FLOAT_EQ(v[0].arcDirection, c.direction);
    }
    // An empty ring draws nothing; a bar's fill never reaches the shader's sweep.
    UiDrawItem empty = RectItem(10, 10, 100, 100, &ring);
    empty.radial = true;
    empty.fill = 0;
    EXPECT_TRUE(Build({empty}).empty());
    UiDrawItem bar = RectItem(10, 10, 100, 20);
    bar.fill = 0.5f;
    // The half fill has already narrowed the quad, so arc stays 1; passing 0.5 as well would apply
    // the fill twice.
    EXPECT_FLOAT_EQ(Build({bar})[0].arc, 1);
}

// Gives the clip rectangle and the expected extents for a 100 x 100 rect at the origin. The
// extents are not used when no vertices are expected.
struct ClipCase {
    const char* name;
    float clipX, clipY, clipW, clipH;
    size_t vertices;
    float x0, x1, localX0, localX1;
};

// In the left strip case the clip covers x -10 to 20, which leaves 0 to 20 of the rect. With the
// centre at 50, localX runs from -50 to -30. Were it recomputed from the cut quad, rounded corners
// would move with the clip edge.
TEST_F(UiGeometryTest, ClipsToTheScrollAreaCarryingShapeCoordinatesAlong) {
    const ClipCase cases[] = {
        {"inside", -50, -50, 300, 300, 6, 0, 100, -50, 50},
        {"right half", 50, 0, 100, 100, 6, 50, 100, 0, 50},
        {"left strip", -10, 20, 30, 10, 6, 0, 20, -50, -30},
        {"outside", 200, 0, 50, 50, 0, 0, 0, 0, 0},
        {"empty", 10, 10, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const ClipCase& c : cases) {
        UiDrawItem item = RectItem(0, 0, 100, 100);
        // A clip rectangle of zero size with this flag set hides the item; it does not mean that
        // the item is unclipped.
        item.clip = true;
        item.clipX = c.clipX;
        item.clipY = c.clipY;
        item.clipW = c.clipW;
        item.clipH = c.clipH;
        auto v = Build({item});
        ASSERT_EQ(v.size(), c.vertices) << c.name;
        if (v.empty()) continue;
        EXPECT_FLOAT_EQ(MinOf(v, &UiVertex::x), c.x0) << c.name;
        EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::x), c.x1) << c.name;
        EXPECT_FLOAT_EQ(MinOf(v, &UiVertex::localX), c.localX0) << c.name;
        EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::localX), c.localX1) << c.name;
    }
}

// Three separate reasons to draw nothing: zero alpha, zero width and zero fill. Building them
// together means that a quad from any one of them fails the test.
TEST_F(UiGeometryTest, InvisibleItemsMakeNoQuads) {
    UiDrawItem clear = RectItem(0, 0, 10, 10);
    clear.color.a = 0;
    UiDrawItem empty = RectItem(0, 0, 0, 10);
    UiDrawItem unfilled = RectItem(0, 0, 10, 10);
    unfilled.fill = 0;
    EXPECT_TRUE(Build({clear, empty, unfilled}).empty());
}

struct ShapeCase {
    const char* shape;
    float radius;  // for a 100 x 60 rect
    float mode;
};

// A circle's radius is half the shorter side, 60 / 2 = 30, so on a 100 x 60 rect it has straight
// stretches between round ends. The diamond has no radius and is told apart by its mode alone.
TEST_F(UiGeometryTest, SpriteShapesBecomeCornerRadiiOrTheDiamond) {
    const ShapeCase cases[] = {
        {"rect", 0, 0},
        {"roundrect", 12, 0},
        {"circle", 30, 0},
        {"diamond", 0, kModeDiamond},
    };
    for (const ShapeCase& c : cases) {
        nlohmann::json sprite = {{"shape", c.shape}, {"color", "#ffffff"}};
        auto v = Build({RectItem(0, 0, 100, 60, &sprite)});
        ASSERT_EQ(v.size(), 6u) << c.shape;
        EXPECT_FLOAT_EQ(v[0].radius, c.radius) << c.shape;
        EXPECT_FLOAT_EQ(v[0].mode, c.mode) << c.shape;
    }
    // Known shapes must not be reported as errors, unlike the unknown one tested further down.
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());
}

// Each quad is painted by the least build of the shader that paints it as the whole would: a
// diamond or a sweep given to the boxes' build would come out a plain box or a full ring.
TEST_F(UiGeometryTest, EachQuadTakesTheLeastShaderBuildThatPaintsIt) {
    using platform::render::ShaderBuildFor;
    using platform::render::UiShaderBuild;
    struct Case {
        const char* shape;
        bool radial;
        UiShaderBuild build;
    };
    const Case cases[] = {
        {"rect", false, UiShaderBuild::Boxes},    {"roundrect", false, UiShaderBuild::Boxes},
        {"circle", false, UiShaderBuild::Boxes},  {"ring", false, UiShaderBuild::Boxes},
        {"diamond", false, UiShaderBuild::Whole}, {"ring", true, UiShaderBuild::Whole},
        {"rect", true, UiShaderBuild::Whole},
    };
    for (const Case& c : cases) {
        nlohmann::json sprite = {{"shape", c.shape}, {"color", "#ffffff"}};
        UiDrawItem item = RectItem(0, 0, 100, 60, &sprite);
        item.radial = c.radial;
        // Radial items are only partly filled, so there is a real sweep to paint; the others are
        // full, so nothing but their shape decides the build.
        item.fill = c.radial ? 0.3f : 1.0f;
        auto v = Build({item});
        ASSERT_EQ(v.size(), 6u) << c.shape;
        // Every vertex is checked, since all six corners of a quad must agree on the build that
        // paints them.
        for (const UiVertex& e : v) EXPECT_EQ(ShaderBuildFor(e), c.build) << c.shape;
    }
    // Comes after the shape cases so that those are still checked on machines without the font.
    if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << "DejaVu Sans not installed";
    ASSERT_TRUE(font_.Load(kFontPath));
    UiDrawItem label;
    label.kind = UiDrawItem::Text;
    label.w = 200;
    label.h = 40;
    label.fontPx = 24;
    label.text = "Axe";
    auto v = Build({label});
    // One quad for each letter and none for a background.
    ASSERT_EQ(v.size(), 6u * 3);
    for (const UiVertex& e : v) EXPECT_EQ(ShaderBuildFor(e), UiShaderBuild::Glyphs);
}

// Two items with the same unknown shape are both drawn, 2 * 6 = 12 vertices, but leave one error
// line, so a bad sprite does not flood the log. The shape name appears in no other test here,
// which keeps the count independent of them.
TEST_F(UiGeometryTest, AnUnknownShapeIsARectAndReportedOnce) {
    nlohmann::json sprite = {{"shape", "hexagon-for-the-test"}, {"color", "#ffffff"}};
    UiDrawItem item = RectItem(0, 0, 100, 60, &sprite);
    auto v = Build({item, item});
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].radius, 0);
    EXPECT_EQ(Lines(platform::LogLevel::Error).size(), 1u);
}

TEST_F(UiGeometryTest, SpriteColoursAreTintedByTheWidgetAndColor2LightsTheTop) {
    nlohmann::json sprite = {{"shape", "rect"}, {"color", "#ff0000"}, {"color2", "#0000ff"}};
    UiDrawItem item = RectItem(0, 0, 100, 100, &sprite);
    item.color = {1, 1, 1, 0.5f};  // e.g. a fading window
    auto v = Build({item});
    ASSERT_EQ(v.size(), 6u);
    for (const auto& e : v) {
        // With y pointing up, y 0 is the bottom edge and takes color, while the top edge takes
        // color2. The sprite's opaque colours are multiplied by the widget's, so alpha becomes 1 *
        // 0.5 = 0.5. Comparing y with 0 exactly works because the rect starts there.
        Color expected = e.y == 0 ? Color{1, 0, 0, 0.5f} : Color{0, 0, 1, 0.5f};
        EXPECT_EQ((Color{e.r, e.g, e.b, e.a}), expected) << "at y " << e.y;
    }
}

TEST_F(UiGeometryTest, ASpriteGlyphIsDrawnInColor2OverAFlatFill) {
    if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << "DejaVu Sans not installed";
    ASSERT_TRUE(font_.Load(kFontPath));
    nlohmann::json sprite = {
        {"shape", "circle"}, {"color", "#e8b923"}, {"color2", "#ffffff"}, {"glyph", "AX"}};
    auto v = Build({RectItem(0, 0, 96, 96, &sprite)});
    ASSERT_EQ(v.size(), 6u * 3);  // the disc, then A and X
    // With a glyph present, color2 belongs to the letters, so the disc must not fade towards it.
    EXPECT_EQ((Color{v[0].r, v[0].g, v[0].b, v[0].a}), (Color{v[2].r, v[2].g, v[2].b, v[2].a}));
    // The first six vertices are the disc; the letters follow, so they are painted over it.
    for (size_t i = 6; i < v.size(); ++i) {
        EXPECT_FLOAT_EQ(v[i].mode, kModeGlyph);
        EXPECT_EQ((Color{v[i].r, v[i].g, v[i].b, v[i].a}), (Color{1, 1, 1, 1}));
        // Both letters have to fit across the 96 pixel wide sprite.
        EXPECT_GE(v[i].x, 0);
        EXPECT_LE(v[i].x, 96);
    }
}

}  // namespace

// A sprite that names a baked picture is that picture, square and centred in its rectangle,
// tinted by the widget; one whose picture is not there (the bake failed) keeps its shape and
// draws no letters over it.
TEST_F(UiGeometryTest, ASpriteNamingABakedPictureIsDrawnAsThatPicture) {
    using platform::render::PictureRect;
    using platform::render::ShaderBuildFor;
    using platform::render::UiShaderBuild;
    // Each rectangle gives u and v of one corner, then of the opposite one. The second entry has
    // different coordinates, so picking the wrong picture would show up in the checks below.
    pictures_.Set(
        {{"log", PictureRect{0.25f, 0.5f, 0.5f, 1.0f}}, {"axe", PictureRect{0, 0, 0.25f, 0.5f}}});
    nlohmann::json sprite = {{"shape", "circle"}, {"color", "#ff0000"}, {"picture", "log"}};
    UiDrawItem item = RectItem(10, 20, 100, 60, &sprite);
    item.color = {1, 1, 1, 0.5f};
    auto v = Build({item});
    ASSERT_EQ(v.size(), 6u);
    // The square's side is the shorter one, 60. Centred on x 10 + 50 = 60 it spans 30 to 90, and
    // in y it fills the full 20 to 80.
    EXPECT_FLOAT_EQ(MinOf(v, &UiVertex::x), 30);
    EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::x), 90);
    EXPECT_FLOAT_EQ(MinOf(v, &UiVertex::y), 20);
    EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::y), 80);
    EXPECT_FLOAT_EQ(MinOf(v, &UiVertex::u), 0.25f);
    EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::u), 0.5f);
    EXPECT_FLOAT_EQ(MinOf(v, &UiVertex::v), 0.5f);
    EXPECT_FLOAT_EQ(MaxOf(v, &UiVertex::v), 1.0f);
    for (const UiVertex& e : v) {
        EXPECT_EQ(ShaderBuildFor(e), UiShaderBuild::Pictures);
        EXPECT_FLOAT_EQ(e.r, 1);  // the widget's tint, not the fallback shape's red
        EXPECT_FLOAT_EQ(e.a, 0.5f);
    }

    // The name is not among the pictures set above, so the circle is drawn instead, with radius 60
    // / 2 = 30 and the boxes' build.
    nlohmann::json missing = {{"shape", "circle"}, {"color", "#ff0000"}, {"picture", "nothere"}};
    auto fallback = Build({RectItem(10, 20, 100, 60, &missing)});
    ASSERT_EQ(fallback.size(), 6u);
    EXPECT_EQ(ShaderBuildFor(fallback[0]), UiShaderBuild::Boxes);
    EXPECT_FLOAT_EQ(fallback[0].radius, 30);
}
