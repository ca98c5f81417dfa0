// SPDX-License-Identifier: MIT
#pragma once
// The crafting panel in the main window: while a recipe comes in, one row per material
// (icon, "delivered/total", fill bar) in the row group that matches the recipe's length; while
// the crew crafts, a progress bar. It also runs the crafting timer and ends the craft.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {
class Text;
class Image;
}  // namespace platform

class CraftingControl : public platform::Component {
  public:
    // Child paths the panel part provides.
    static constexpr const char* kSchedulePath = "Sc";
    static constexpr const char* kCraftingPath = "Cr";
    static constexpr const char* kRowTextPath = "num";
    static constexpr const char* kRowFillPath = "bar/fill";
    static constexpr const char* kCraftFillPath = "Cr/bar/fill";

    // The saved key of the function being crafted.
    static constexpr const char* kFunctionKey = "FUNCTIONCDT";
    const std::string FUNCTIONCDT_ = kFunctionKey;
    std::string FUNCTIONCDT = FUNCTIONCDT_;

    platform::Handle<platform::GameObject> transSc;  // the material rows
    platform::Handle<platform::GameObject> transCr;  // the progress bar
    // Entry i: the row group for a recipe of i + 1 materials.
    std::vector<platform::Handle<platform::GameObject>> ScList;
    // Rows of group i + 1, in the order Wood, Stone, Metal.
    std::vector<platform::Handle<platform::Text>> text1, text2, text3;
    std::vector<platform::Handle<platform::Image>> img1, img2, img3;
    platform::Handle<platform::Image> img;  // the crafting progress bar

    bool StartCraft = false;  // the crafting timer runs; not saved
    float nowTime = 0;        // seconds crafted so far
    float maxTime = 0;        // seconds the craft takes

    FunctionCdt functionCdt() const { return m_functionCdt; }
    // The function being crafted; saved.
    void SetFunctionCdt(FunctionCdt value);

    // Gathers the rows and reads the saved function.
    void Init();
    void LoadData();
    // Records the function to craft (saved).
    void OnStart(int function);
    // Redraws the panel by the queue's state, then the marker's stage.
    void SetView();
    // Starts the timer unless it already runs.
    void CraftingStart(float seconds);
    // The timer: adds the frame's game time until the craft's time is reached, then ends it.
    void Update() override;
    // The craft is over: the display closes, then the function levels up.
    void CraftingEnd();
    void SetCraftView();

    // "18/30": delivered (total less what is still missing, never below nothing) and total.
    static std::string RowText(int32_t remaining, int32_t total);
    static float RowFill(int32_t remaining, int32_t total);

  private:
    void Gather();
    void FillGroup(int group);
    std::vector<platform::Handle<platform::Text>>& Texts(int group);
    std::vector<platform::Handle<platform::Image>>& Images(int group);

    FunctionCdt m_functionCdt = FunctionCdt::Axe;
    bool gathered_ = false;
};
