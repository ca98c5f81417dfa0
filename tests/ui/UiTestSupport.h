// SPDX-License-Identifier: MIT
#pragma once
// Small interface trees for the widget tests, written as templates.
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiComponents.h"
#include "support/TestSupport.h"

class UiTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::RegisterUiComponents();
        platform::Screen::SetSize(1080, 1920);  // 1.44 pixels per unit, 1333.3 units tall
    }

    static platform::GameObject* Make(const nlohmann::json& tmpl,
                                      platform::GameObject* parent = nullptr) {
        return platform::Engine::Get().resources().Instantiate(tmpl, parent);
    }

    // A root canvas with one full-screen layer of the given sort order.
    static platform::GameObject* Layer(const std::string& name, int order,
                                       platform::GameObject* root) {
        return Make({{"name", name},
                     {"components",
                      {{{"type", "RectTransform"}, {"stretch", true}},
                       {{"type", "Canvas"}, {"sortingOrder", order}}}}},
                    root);
    }
    static platform::GameObject* Root(float scale = 1.0f) {
        return Make({{"name", "UIRoot"},
                     {"scale", {scale, scale, scale}},
                     {"components", {{{"type", "Canvas"}}}}});
    }

    // A full-width bar, 100 units tall, pinned to the top of its layer.
    static platform::GameObject* TopBar(platform::GameObject* layer) {
        return Make(Box("bar", {{"anchorMin", {0, 1}},
                                {"anchorMax", {1, 1}},
                                {"pivot", {0.5, 1}},
                                {"size", {0, 100}}}),
                    layer);
    }

    static nlohmann::json Box(const std::string& name, nlohmann::json rect,
                              nlohmann::json more = nlohmann::json::array()) {
        rect["type"] = "RectTransform";
        nlohmann::json comps = nlohmann::json::array({rect});
        for (auto& c : more) comps.push_back(c);
        return {{"name", name}, {"components", comps}};
    }
};
