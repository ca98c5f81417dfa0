// SPDX-License-Identifier: MIT
#pragma once
// Gives a window class its static accessor and its name. A window class is written
//     class MainWindow : public BaseWindowWrapper<MainWindow> {
//       public:
//         static constexpr std::string_view kTypeName = "MainWindow";
//         ...
//     };
// and registered with RegisterWindow<MainWindow>() so its template can name it.
#include <string>
#include <string_view>

#include "foundation/windows/BaseWindow.h"
#include "foundation/windows/WindowMgr.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Handle.h"

template <class T>
class BaseWindowWrapper : public BaseWindow {
  public:
    // The window of class T, created (closed) on first request; null when it cannot be made.
    static T* Instance() {
        auto& slot = Slot();
        if (!slot)
            slot = platform::Handle<T>(
                dynamic_cast<T*>(WindowMgr::Instance().GetWindow(std::string(T::kTypeName))));
        return slot.get();
    }

    std::string_view windowName() const override { return T::kTypeName; }

  private:
    static platform::Handle<T>& Slot() {
        static platform::Handle<T> instance_;
        return instance_;
    }
};

// Lets templates name the window class by its own name.
template <class T>
void RegisterWindow() {
    platform::ComponentRegistry::Register<T>(std::string(T::kTypeName));
}
