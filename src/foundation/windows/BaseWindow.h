// SPDX-License-Identifier: MIT
#pragma once
// The base of every window: a fixed open and close sequence around the virtual steps, optional
// animations on real time, a close-on-empty catcher and a mask beneath the window.
//
// Window classes fill the virtual steps; they do not override Awake (creation runs InitCtrl).
#include <string>
#include <string_view>

#include "foundation/windows/WindowInfo.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Tween.h"

class MaskItemView;

class BaseWindow : public platform::Component {
  public:
    platform::Handle<platform::GameObject> emptyClose;
    MaskItemView* mask = nullptr;
    WindowInfo* m_windowInfo = nullptr;
    bool hasOpen = false;
    platform::TweenPtr tweener;
    platform::CanvasGroup* canvasGroup = nullptr;

    // Looked up on first use and kept; a template without one gets the default settings.
    WindowInfo* windowInfo();

    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    // Frees the mask and hides the window; windows that override it call this one.
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    // Asks the window manager to close the window of this class.
    virtual void CloseWindow();

    // The name the window manager knows this window by (its class's name).
    virtual std::string_view windowName() const;

    void Awake() override { EnsureCreated(); }
    // The creation step, once: the catcher, InitCtrl, the transparency control.
    void EnsureCreated();
    void DoOpen();
    // With `anim` false the closing animation is skipped and OnClose runs at once.
    void DoClose(bool anim);

  private:
    void CreateEmptyClose();
    // The window's open or close animation; its end runs OnOpen or OnClose.
    void PlayAnim(bool opening);
    void StopAnimations();
    platform::TweenPtr Track(platform::TweenPtr t, bool opening);
    platform::TweenPtr Side(platform::TweenPtr t);
    void SetAlpha(float a);

    bool created_ = false;
    // The untracked fade of ScaleAndAlpha; stopped with the tracked tween so that a later
    // animation starts from a clean state.
    platform::TweenPtr sideTween_;
};
