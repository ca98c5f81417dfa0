// SPDX-License-Identifier: MIT
#pragma once
// The three cost layouts a dialog shows under one parent: one material, two, three. Every
// child of a layout holds its amount label on its own first child. One layout is shown at a
// time, the one for the number of materials.
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace platform {
class Text;
}

class CostLayouts {
  public:
    std::vector<platform::Handle<platform::GameObject>> MatList;
    // The amount labels of layouts 0, 1 and 2, in child order; an absent label stays empty.
    std::vector<platform::Handle<platform::Text>> Show1, Show2, Show3;

    // Takes the layouts from the children of `matList`, in child order.
    void Gather(const platform::GameObject* matList);
    // Writes `amounts` into the labels of the layout for that many materials (1..3).
    void Fill(const std::vector<std::string>& amounts);
    // Hides every layout, then shows the one for `count` materials (1..3); another count
    // leaves them all hidden, with an error line.
    void ShowFor(int count);
    // The index of the one layout shown, or -1.
    int ShownLayout() const;

    // A cost as shown: the nearest whole number, halves to the even one (2.5 shows 2, 3.5 4).
    static std::string Amount(double value);

  private:
    std::vector<platform::Handle<platform::Text>>* Labels(int count);
};
