// SPDX-License-Identifier: MIT
#include "foundation/windows/BaseWindow.h"

#include "foundation/core/SoundCue.h"
#include "foundation/scene/LocalAssetMgr.h"
#include "foundation/scene/Util.h"
#include "foundation/windows/MaskItemView.h"
#include "foundation/windows/WindowMgr.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

using platform::GameObject;
using platform::Handle;
using platform::Log;
using platform::TweenPtr;
using platform::Vec3;

// Runs a window through creation, opening and closing, calling the virtual steps at fixed points.
// EnsureCreated prepares the window once; DoOpen and DoClose flip `hasOpen`, run the hooks and
// hand over to PlayAnim, which ends in OnOpen or OnClose, at once or when the tracked tween
// completes. `tweener` and `sideTween_` hold the running animation, and StopAnimations clears both
// before another begins.
WindowInfo* BaseWindow::windowInfo() {
    if (m_windowInfo == nullptr) m_windowInfo = Util::AddMissingComponent<WindowInfo>(gameObject());
    return m_windowInfo;
}

std::string_view BaseWindow::windowName() const {
    // Without a class name of its own the window goes by its object, "Win_" + name.
    std::string_view n = gameObject()->name;
    // "Win_Shop" gives "Shop"; a name without the prefix is returned whole. The view points into
    // the object's name, so it must not outlive a rename.
    constexpr std::string_view kPrefix = "Win_";
    if (n.substr(0, kPrefix.size()) == kPrefix) n.remove_prefix(kPrefix.size());
    return n;
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(std::string(windowName()));
}

void BaseWindow::EnsureCreated() {
    if (created_) return;
    // Set before the work below, so that a nested call from InitCtrl returns at once instead of
    // creating everything twice.
    created_ = true;
    if (windowInfo()->closeOnEmpty && !emptyClose) CreateEmptyClose();
    InitCtrl();
    canvasGroup = Util::AddMissingComponent<platform::CanvasGroup>(gameObject());
}

void BaseWindow::CreateEmptyClose() {
    const nlohmann::json* tmpl = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    // The window still works without its catcher; it just cannot be closed by a click on empty
    // space.
    if (tmpl == nullptr) return;
    GameObject* win = gameObject();
    GameObject* catcher = platform::Engine::Get().resources().Instantiate(*tmpl, win);
    if (catcher == nullptr) return;
    catcher->layer = win->layer;
    catcher->name = "EmptyClose";
    catcher->SetAsFirstSibling();  // beneath all content
    emptyClose = catcher;
    auto* button = Util::AddMissingComponent<platform::Button>(catcher);
    button->RemoveAllListeners();
    // The listener holds a handle rather than `this`, so a click after the window is gone does
    // nothing.
    Handle<BaseWindow> self(this);
    button->AddListener([self] {
        if (BaseWindow* w = self.get()) w->CloseWindow();
    });
}

void BaseWindow::OnClose() {
    if (mask != nullptr) {
        mask->ClearData();
        // Forgotten once released, so a second OnClose cannot clear a mask that may by then serve
        // another window.
        mask = nullptr;
    }
    gameObject()->SetActive(false);
}

void BaseWindow::SetAlpha(float a) {
    if (canvasGroup == nullptr)
        canvasGroup = Util::AddMissingComponent<platform::CanvasGroup>(gameObject());
    canvasGroup->alpha = a;
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    GameObject* go = gameObject();
    // Closing animations can leave the window shrunk, faded or moved. Resetting all three here
    // lets it reopen properly even if its opening animation touches only one of them.
    go->localPosition = windowInfo()->defaultPos;
    go->localScale = Vec3::One();
    SetAlpha(1);
    OnPreOpen();
    InitMsg();
    // The window becomes visible only after OnPreOpen and InitMsg, so its content can be filled
    // before it is shown.
    go->SetActive(true);
    // The main window is the screen itself, opened once at the start: nothing to hear.
    if (windowName() != "MainWindow") SoundCues::Emit(SoundCue::WindowOpened);
    PlayAnim(true);
    if (windowInfo()->mask) {
        // Reopening during a closing animation can find the old mask still held, as OnClose has
        // not yet released it.
        if (mask != nullptr) mask->ClearData();
        mask = WindowMgr::Instance().GetMaskView(go);
    }
}

void BaseWindow::DoClose(bool anim) {
    if (!hasOpen) return;
    // Cleared at the start of closing, not at its end, so DoOpen is accepted while the closing
    // animation still runs and a repeated DoClose is ignored.
    hasOpen = false;
    ClearMsg();
    OnPreClose();
    if (anim) {
        // The object stays active until the animation ends, because OnClose is what hides it.
        PlayAnim(false);
    } else {
        // An opening animation may still be running; left alone, its completion would call OnOpen
        // on a closed window.
        StopAnimations();
        OnClose();
    }
}

void BaseWindow::StopAnimations() {
    if (tweener) tweener->Kill();
    tweener = nullptr;
    if (sideTween_) sideTween_->Kill();
    sideTween_ = nullptr;
}

// A tracked tween: the one a later animation stops, forgotten when it completes.
TweenPtr BaseWindow::Track(TweenPtr t, bool opening) {
    t->SetRealTime(true);
    Handle<BaseWindow> self(this);
    t->OnComplete([self, opening] {
        BaseWindow* w = self.get();
        if (w == nullptr) return;
        // Dropped before the hook runs: a hook that starts a new animation stores it in `tweener`,
        // and clearing afterwards would lose it.
        w->tweener = nullptr;
        if (opening)
            w->OnOpen();
        else
            w->OnClose();
    });
    tweener = t;
    return t;
}

// Sets no completion callback, so a pair of tweens still ends in a single OnOpen or OnClose, fired
// by the tracked one.
TweenPtr BaseWindow::Side(TweenPtr t) {
    t->SetRealTime(true);
    sideTween_ = t;
    return t;
}

// Both ways in one place: opening starts from the hidden end (no size, no alpha, the resting
// place) and tweens to the shown one; closing tweens back from wherever the window stands, except
// the slide, which leaves from its open place.
void BaseWindow::PlayAnim(bool opening) {
    StopAnimations();
    WindowInfo* info = windowInfo();
    GameObject* go = gameObject();
    platform::TweenSystem& tweens = platform::Tweens();
    const float t = info->animTime;
    const Vec3 scale = opening ? Vec3::One() : Vec3::Zero();
    const float alpha = opening ? 1 : 0;
    switch (opening ? info->openAnimType : info->closeAnimType) {
        case OpenAnimType::None:
            opening ? OnOpen() : OnClose();
            break;
        case OpenAnimType::Position:
            // Opening slides from `defaultPos` to `openPos`, and closing runs the same way back.
            go->localPosition = opening ? info->defaultPos : info->openPos;
            Track(tweens.LocalMove(go, opening ? info->openPos : info->defaultPos, t), opening);
            break;
        case OpenAnimType::Scale:
            // Only opening sets a start value. A window closed halfway through, at scale 0.5,
            // shrinks from 0.5 rather than jumping to full size first.
            if (opening) go->localScale = Vec3::Zero();
            Track(tweens.Scale(go, scale, t), opening);
            break;
        case OpenAnimType::Alpha:
            if (opening) SetAlpha(0);
            Track(tweens.Fade(go, alpha, t), opening);
            break;
        case OpenAnimType::ScaleAndAlpha:
            if (opening) {
                SetAlpha(0);
                go->localScale = Vec3::Zero();
            }
            // Both tweens get the same duration, and the scale alone reports the end.
            Track(tweens.Scale(go, scale, t), opening);
            Side(tweens.Fade(go, alpha, t));
            break;
        case OpenAnimType::Custom:
            opening ? OnOpen() : OnClose();
            Log::Error("未实现");
            break;
    }
}
