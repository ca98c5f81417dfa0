// SPDX-License-Identifier: MIT
#pragma once
// Makes windows on first use and keeps them, knows which are open, closes them by group and
// hands out the masks that lie beneath modal windows.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

class BaseWindow;
class MaskItemView;

class WindowMgr : public Singleton<WindowMgr> {
  public:
    WindowMgr();
    ~WindowMgr();

    // By window name (the class's name); a name whose window could not be made stays empty.
    std::map<std::string, platform::Handle<BaseWindow>> allList;
    std::vector<std::string> openList;  // in opening order
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

    template <class T>
    void OpenWindow() {
        OpenWindow(std::string(T::kTypeName));
    }
    template <class T>
    void CloseWindow() {
        CloseWindow(std::string(T::kTypeName));
    }
    void OpenWindow(const std::string& winName);
    void CloseWindow(const std::string& winName);
    void CloseGroupWindow(int group);

    BaseWindow* GetWindow(const std::string& name);
    BaseWindow* InstantiateWin(const std::string& winName);
    void WinSetParent(BaseWindow* window);
    MaskItemView* GetMaskView(platform::GameObject* winTR);
};
