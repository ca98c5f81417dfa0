// SPDX-License-Identifier: MIT
// A root canvas skips the frames' layouts that would change nothing. Whatever the game does to
// the tree between frames, every shown widget ends up exactly (to the bit) where a layout every
// frame puts it. Hidden widgets are laid out when they are shown again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::RectTransform;

namespace {

struct Tree {
    GameObject* layer = nullptr;
    GameObject* other = nullptr;  // a second layer, for re-parenting
    GameObject* bar = nullptr;    // pinned to the top of the layer
    GameObject* label = nullptr;  // inside the bar, off its centre
    GameObject* dot = nullptr;    // anchored where the reference point is no round number
};

struct Case {
    const char* what;
    // Called before each of the frames with the frame's number.
    std::function<void(Tree&, int frame)> change;
};

class LayoutSkipTest : public UiTest {
  protected:
    Tree Build() {
        Tree t;
        GameObject* root = Root();
        t.layer = Layer("normal", 0, root);
        t.other = Layer("top", 100, root);
        t.bar = TopBar(t.layer);
        nlohmann::json label = Box("label", {{"size", {120, 40}}});
        label["position"] = {33.3, -7.7};
        t.label = Make(label, t.bar);
        nlohmann::json dot =
            Box("dot", {{"anchorMin", {0.3, 0.7}}, {"anchorMax", {0.3, 0.7}}, {"size", {10, 10}}});
        dot["position"] = {-650.4321, -900.777};
        t.dot = Make(dot, t.layer);
        return t;
    }

    // Every shown widget's local position after each frame (a mark for a hidden one).
    std::vector<float> Run(const Case& c, bool slow) {
        platform::Engine::Get().scene().DestroyAll();
        platform::Engine::Get().scene().SetSlowPath(slow);
        platform::Screen::SetSize(1080, 1920);
        Tree t = Build();
        std::vector<float> seen;
        for (int frame = 0; frame < 12; ++frame) {
            c.change(t, frame);
            platform::Engine::Get().Frame(1.0f / 60);
            auto note = [&seen](const GameObject* o) {
                const bool shown = o->activeInHierarchy();
                seen.push_back(shown ? o->localPosition.x : -1e9f);
                seen.push_back(shown ? o->localPosition.y : -1e9f);
            };
            for (GameObject* o : {t.bar, t.label, t.dot}) note(o);
            for (size_t i = 0; i < t.bar->childCount(); ++i) note(t.bar->GetChild(i));
        }
        return seen;
    }
};

TEST_F(LayoutSkipTest, WidgetsEndWhereALayoutEveryFramePutsThem) {
    const std::vector<Case> cases = {
        {"nothing changes", [](Tree&, int) {}},
        {"a widget nudged a little each frame",
         [](Tree& t, int) {
             // Laid out again, each move is measured from the anchor and rounded once more.
             t.label->localPosition.x += 0.1f;
             t.bar->localPosition.y -= 0.3f;
             t.dot->localPosition.x += 0.1f;
             t.dot->localPosition.y += 0.7f;
         }},
        {"a widget's size, anchors and pivot changed now and then",
         [](Tree& t, int frame) {
             auto* rt = t.bar->GetComponent<RectTransform>();
             if (frame == 3) rt->sizeDelta.y += 17.5f;
             if (frame == 6) rt->pivot = {0.5f, 0.25f};
             if (frame == 9) rt->anchorMin = {0.1f, 0.9f};
         }},
        {"a widget added mid-way",
         [this](Tree& t, int frame) {
             if (frame != 4) return;
             nlohmann::json icon =
                 Box("icon", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"size", {40, 40}}});
             icon["position"] = {20, -20};
             Make(icon, t.bar);
         }},
        {"a widget moved to another layer and back",
         [](Tree& t, int frame) {
             if (frame == 3) t.label->SetParent(t.other, true);
             if (frame == 7) t.label->SetParent(t.bar, false);
         }},
        {"a hidden bar resized and re-anchored, then shown",
         [](Tree& t, int frame) {
             auto* rt = t.bar->GetComponent<RectTransform>();
             if (frame == 2) t.bar->SetActive(false);
             if (frame == 4) rt->sizeDelta.y += 20.0f;
             if (frame == 5) rt->anchorMin = {0.2f, 0.8f};
             if (frame == 8) t.bar->SetActive(true);
         }},
        {"a label nudged while its bar is hidden, and the screen changed meanwhile",
         [](Tree& t, int frame) {
             if (frame == 1) t.bar->SetActive(false);
             if (frame >= 1 && frame < 6) t.label->localPosition.x += 0.7f;
             if (frame == 3) platform::Screen::SetSize(1080, 2160);
             if (frame == 6) t.bar->SetActive(true);
         }},
        {"the screen turned taller",
         [](Tree&, int frame) {
             if (frame == 5) platform::Screen::SetSize(1080, 2400);
         }},
    };
    for (const Case& c : cases) {
        const std::vector<float> everyFrame = Run(c, true);
        const std::vector<float> skipping = Run(c, false);
        ASSERT_FALSE(everyFrame.empty());
        EXPECT_EQ(skipping, everyFrame) << c.what;
    }
}

}  // namespace
