// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/Widgets.h"

using platform::GameObject;
using platform::UiDrawItem;

namespace {

// Checks the flat draw list that BuildUiDrawList makes from a widget tree: the paint order, the
// inherited values, what is left out and the reuse of memory. Widgets described as JSON become
// objects under the layers of a canvas root, and the builder then fills a vector that the tests
// read back. The colour given here comes out again on the draw item, so a test can tell which
// widget an item came from.
nlohmann::json Img(const std::string& color) {
    return {{"type", "Image"}, {"color", color}};
}

TEST_F(UiTest, LayersPaintInSortOrderWhateverTheirCreationOrder) {
    GameObject* root = Root();
    // Made out of order on purpose.
    GameObject* system = Layer("system", 300, root);
    GameObject* normal = Layer("normal", 0, root);
    GameObject* tips = Layer("tips", 200, root);
    GameObject* modal = Layer("modal", 100, root);
    Make(Box("s", {{"size", {10, 10}}}, nlohmann::json::array({Img("#000004")})), system);
    Make(Box("t", {{"size", {10, 10}}}, nlohmann::json::array({Img("#000003")})), tips);
    Make(Box("m", {{"size", {10, 10}}}, nlohmann::json::array({Img("#000002")})), modal);
    GameObject* n =
        Make(Box("n", {{"size", {10, 10}}}, nlohmann::json::array({Img("#000001")})), normal);
    // Made last, yet it has to paint straight after its parent and before any higher layer, which
    // is why 5 stands between 1 and 2 in the expected order.
    Make(Box("child", {{"size", {5, 5}}}, nlohmann::json::array({Img("#000005")})), n);

    std::vector<UiDrawItem> items;
    platform::BuildUiDrawList(items);
    std::vector<int> order;
    // The blue channel serves as the widget's number. The cast truncates, so adding 0.5 first
    // keeps a product such as 1.9999 from turning into 1.
    for (const auto& it : items) order.push_back(static_cast<int>(it.color.b * 255 + 0.5f));
    EXPECT_EQ(order, (std::vector<int>{1, 5, 2, 3, 4}));
}

TEST_F(UiTest, DrawItemsCarryInheritedAlphaSpriteFillAndText) {
    GameObject* root = Root();
    GameObject* layer = Layer("normal", 0, root);
    // Has a CanvasGroup but nothing to draw, so it adds no item and only passes its alpha down:
    // 0.5 here times 0.5 on the panel gives the 0.25 expected below.
    GameObject* win =
        Make(Box("win", {{"stretch", true}}, {{{"type", "CanvasGroup"}, {"alpha", 0.5}}}), layer);
    GameObject* panel = Make(
        Box("panel", {{"size", {100, 50}}},
            {{{"type", "CanvasGroup"}, {"alpha", 0.5}}, {{"type", "Image"}, {"fillAmount", 0.25}}}),
        win);
    auto* img = panel->GetComponent<platform::Image>();
    nlohmann::json sprite = {{"shape", "roundrect"}, {"color", "#ff0000"}};
    img->SetSprite(&sprite, "panel");
    Make(Box("label", {{"size", {100, 50}}},
             {{{"type", "Text"}, {"text", "35/100"}, {"fontSize", 20}, {"alignment", "left"}}}),
         panel);

    std::vector<UiDrawItem> items;
    platform::BuildUiDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Rect);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(items[0].fill, 0.25f);
    ASSERT_NE(items[0].sprite, nullptr);
    EXPECT_EQ((*items[0].sprite)["shape"], "roundrect");
    EXPECT_NEAR(items[0].w, 144, 0.01f);
    EXPECT_EQ(items[1].kind, UiDrawItem::Text);
    EXPECT_EQ(items[1].text, "35/100");
    // Font sizes scale like lengths: 20 units at 1.44 pixels a unit are 28.8 pixels, just as the
    // panel's 100 units become 144.
    EXPECT_NEAR(items[1].fontPx, 20 * 1.44f, 0.01f);
    EXPECT_EQ(items[1].align, static_cast<int>(platform::UiTextAlign::Left));
}

TEST_F(UiTest, HiddenAndFullyTransparentWidgetsAreNotDrawn) {
    GameObject* layer = Layer("normal", 0, Root());
    Make(Box("hidden", {{"size", {10, 10}}}, nlohmann::json::array({Img("#ffffff")})), layer)
        ->SetActive(false);
    Make(Box("clear", {{"size", {10, 10}}}, nlohmann::json::array({Img("#ffffff00")})), layer);
    Make(Box("faded", {{"size", {10, 10}}},
             {Img("#ffffff"), {{"type", "CanvasGroup"}, {"alpha", 0.0}}}),
         layer);
    // The four widgets are left out for different reasons: inactive, zero alpha in the colour
    // itself, zero alpha from a CanvasGroup, and a Text without any text.
    Make(Box("empty label", {{"size", {10, 10}}}, {{{"type", "Text"}}}), layer);
    std::vector<UiDrawItem> items;
    platform::BuildUiDrawList(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(UiTest, ARebuiltListReusesItsStorage) {
    GameObject* layer = Layer("normal", 0, Root());
    const std::string longText = "a label long enough to live outside the string itself";
    for (int i = 0; i < 8; ++i)
        Make(Box("l" + std::to_string(i), {{"size", {10, 10}}},
                 {{{"type", "Text"}, {"text", longText}}}),
             layer);
    std::vector<UiDrawItem> items;
    platform::BuildUiDrawList(items);
    ASSERT_EQ(items.size(), 8u);
    // Equal addresses after the second build show that both the vector's buffer and the heap
    // buffer of a string inside it were kept. With a short text the characters could lie inside
    // the item itself, and the second comparison would then prove nothing about the string.
    const UiDrawItem* data = items.data();
    const char* text = items[3].text.data();
    platform::BuildUiDrawList(items);
    EXPECT_EQ(items.data(), data);
    EXPECT_EQ(items[3].text.data(), text);
}

}  // namespace
