// SPDX-License-Identifier: MIT
// The interface's pictures: the solids gathered from the game's templates, the camera that
// frames them, the outline and the halving of the bake, and the atlas files that name them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/render/PictureAtlas.h"
#include "platform/render/PictureModel.h"

using platform::Vec3;
using platform::render::CollectPictureParts;
using platform::render::FramePicture;
using platform::render::PicturePart;
using platform::render::PictureRecipe;
using platform::render::ReadPictureRecipe;
using platform::render::TemplateLoader;

namespace {

nlohmann::json ReadAsset(const std::string& path) {
    std::ifstream in(std::string(LIFTOFF_DEFAULT_ASSETS) + "/" + path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Templates by path, loaded from the assets folder on first use, as the game's resources do.
struct AssetTemplates {
    std::map<std::string, nlohmann::json> cache;
    TemplateLoader loader() {
        return [this](const std::string& path) -> const nlohmann::json* {
            auto it = cache.find(path);
            if (it == cache.end()) it = cache.emplace(path, ReadAsset(path + ".json")).first;
            return it->second.is_discarded() ? nullptr : &it->second;
        };
    }
};

nlohmann::json Solid(const char* name, Vec3 position, const char* color = "#ff0000") {
    return {{"name", name},
            {"position", {position.x, position.y, position.z}},
            {"components", {{{"type", "Shape"}, {"shape", "box"}, {"color", color}}}}};
}

TEST(PictureFiles, EveryPictureReadsAndEverySpriteNamesOneThatExists) {
    AssetTemplates templates;
    nlohmann::json pictures = ReadAsset("Atlas/Pictures.json");
    ASSERT_TRUE(pictures.contains("pictures"));
    for (const auto& [name, entry] : pictures["pictures"].items()) {
        PictureRecipe recipe;
        ASSERT_TRUE(ReadPictureRecipe(name, entry, templates.loader(), recipe)) << name;
        std::vector<PicturePart> parts;
        CollectPictureParts(recipe, templates.loader(), parts);
        EXPECT_FALSE(parts.empty()) << name;
    }
    nlohmann::json atlas = ReadAsset("Atlas/UI.json");
    int named = 0;
    for (const auto& [name, sprite] : atlas["sprites"].items()) {
        if (!sprite.contains("picture")) continue;
        ++named;
        EXPECT_TRUE(pictures["pictures"].contains(sprite["picture"].get<std::string>())) << name;
        // A picture replaces the letters: a sprite with both would show letters when unbaked.
        EXPECT_FALSE(sprite.contains("glyph")) << name;
    }
    // Twelve functions, six skills, five materials, the coin and the close button.
    EXPECT_GE(named, 25);
}

TEST(PictureParts, TemplatesAreFollowedAndSkippedOrHiddenChildrenLeftOut) {
    nlohmann::json inner = {{"name", "inner"}, {"children", {Solid("core", {0, 1, 0}, "#00ff00")}}};
    nlohmann::json root = {
        {"name", "root"},
        {"position", {5, 5, 5}},  // the root's place on the island plays no part
        {"children",
         {Solid("a", {1, 0, 0}),
          {{"name", "moved"}, {"position", {0, 0, 2}}, {"template", "inner"}},
          Solid("Collider", {9, 9, 9}),
          {{"name", "hidden"}, {"active", false}, {"children", {Solid("b", {7, 7, 7})}}},
          Solid("glass", {3, 3, 3}, "#ffffff80")}}};
    TemplateLoader load = [&](const std::string& path) {
        return path == "inner" ? &inner : nullptr;
    };
    // The recipe points into its entry: each entry outlives its recipe.
    const nlohmann::json entry = {{"node", root}, {"skip", {"Collider"}}};
    PictureRecipe recipe;
    ASSERT_TRUE(ReadPictureRecipe("test", entry, load, recipe));
    std::vector<PicturePart> parts;
    CollectPictureParts(recipe, load, parts);
    ASSERT_EQ(parts.size(), 2u);  // a, and the template's core; not the collider, hidden, glass
    EXPECT_FLOAT_EQ(parts[0].model.TransformPoint({}).x, 1);
    Vec3 core = parts[1].model.TransformPoint({});
    EXPECT_FLOAT_EQ(core.y, 1);
    EXPECT_FLOAT_EQ(core.z, 2);
    EXPECT_FLOAT_EQ(parts[1].color.g, 1);

    const nlohmann::json wrongPath = {{"node", root}, {"path", "moved/nothing"}};
    const nlohmann::json rightPath = {{"node", root}, {"path", "moved"}};
    PictureRecipe other;
    EXPECT_FALSE(ReadPictureRecipe("test", wrongPath, load, other));
    ASSERT_TRUE(ReadPictureRecipe("test", rightPath, load, other));
    CollectPictureParts(other, load, parts);
    EXPECT_EQ(parts.size(), 1u);  // the template's core alone
}

// Whatever the angle, the solids fill the cell up to the margin and no further.
TEST(PictureParts, TheViewFitsTheSolidsInsideTheMarginFromEveryAngle) {
    std::vector<PicturePart> parts(2);
    parts[0].model = platform::Mat4::TRS({0, 0, 0}, {0, 0, 0}, {2, 0.5f, 1});
    parts[1].model = platform::Mat4::TRS({0, 1.5f, 0}, {0, 30, 0}, {0.3f, 0.3f, 0.3f});
    for (float yaw : {0.0f, 25.0f, 90.0f}) {
        for (float pitch : {0.0f, 35.0f}) {
            PictureRecipe recipe;
            recipe.yaw = yaw;
            recipe.pitch = pitch;
            auto view = FramePicture(parts, recipe, 0.1f);
            float lo = 1e9f, hi = -1e9f;
            for (const PicturePart& p : parts)
                for (int c = 0; c < 8; ++c) {
                    Vec3 q = (view.viewProjection * p.model)
                                 .TransformPoint({c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f,
                                                  c & 4 ? 0.5f : -0.5f});
                    lo = std::min({lo, q.x, q.y});
                    hi = std::max({hi, q.x, q.y});
                    EXPECT_GT(q.z, -1.0f);
                    EXPECT_LT(q.z, 1.0f);
                }
            EXPECT_NEAR(std::max(-lo, hi), 0.8f, 1e-4f) << yaw << " " << pitch;
        }
    }
}

TEST(PictureBake, TheOutlineRingsThePictureAndLeavesItsColour) {
    constexpr int kSide = 16;
    std::vector<uint8_t> cell(kSide * kSide * 4, 0);
    uint8_t* centre = &cell[(8 * kSide + 8) * 4];
    centre[0] = 255;  // one opaque red texel
    centre[3] = 255;
    platform::render::OutlineStyle style;
    style.radius = 2;
    style.color = {0, 0, 1, 1};
    platform::render::OutlinePicture(cell.data(), kSide, kSide, kSide, style);
    auto alphaAt = [&](int x, int y) { return cell[(y * kSide + x) * 4 + 3]; };
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(alphaAt(9, 8), 255);  // one texel out: inside the ring, in its colour
    EXPECT_EQ(cell[(8 * kSide + 9) * 4 + 2], 255);
    EXPECT_EQ(alphaAt(9, 9), 255);
    EXPECT_NEAR(alphaAt(10, 8), 128, 1);  // at the radius: half way through the fade
    EXPECT_EQ(alphaAt(11, 8), 0);         // beyond the ring and its fading pixel
    EXPECT_EQ(alphaAt(0, 0), 0);
}

TEST(PictureBake, HalvingWeighsColoursByCoverSoClearTexelsDoNotDarkenEdges) {
    // Two by two: one white opaque texel, three clear black ones.
    std::vector<uint8_t> src = {255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> dst;
    platform::render::HalveImage(src, 2, 2, dst);
    ASSERT_EQ(dst.size(), 4u);
    EXPECT_EQ(dst[0], 255);
    EXPECT_EQ(dst[3], 64);
}

}  // namespace
