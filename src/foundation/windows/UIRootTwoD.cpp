// SPDX-License-Identifier: MIT
#include "foundation/windows/UIRootTwoD.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/Widgets.h"

using platform::GameObject;

// Keeps the single interface root and the four canvases windows are sorted into. Awake claims the
// shared slot, finds or makes the layers and installs the interface's input; OnDestroy undoes the
// slot and the input. SortWindow then relies on the layer pointers that Awake filled, so a root
// that has not woken sorts nothing.
static platform::Handle<UIRootTwoD>& Slot() {
    static platform::Handle<UIRootTwoD> instance;
    return instance;
}

UIRootTwoD* UIRootTwoD::Instance() {
    return Slot().get();
}

void UIRootTwoD::Awake() {
    GameObject* go = gameObject();
    if (Instance() != nullptr && Instance() != this) {
        // Hidden now, gone at the end of the frame: nothing below it wakes or draws.
        go->SetActive(false);
        platform::Engine::Get().scene().Destroy(go);
        platform::Log::Info(" UIRoot2D Already Awaked !!! ");
        return;
    }
    // Claimed after the duplicate check, so a second root returns above without touching the slot,
    // the layers or the input.
    Slot() = platform::Handle<UIRootTwoD>(this);
    go->dontDestroyOnLoad = true;
    if (go->GetComponent<platform::Canvas>() == nullptr) go->AddComponent<platform::Canvas>();
    normalCanvas = FindOrMakeLayer("normalCanvas", 0);
    modalCanvas = FindOrMakeLayer("modalCanvas", 100);
    tipCanvas = FindOrMakeLayer("tipCanvas", 200);
    systemCanvas = FindOrMakeLayer("systemCanvas", 300);
    // Presses meet the interface before the world from now on.
    platform::UiInput::Install();
}

void UIRootTwoD::OnDestroy() {
    // A duplicate root being destroyed stops here; otherwise it would empty the slot and uninstall
    // the input while the first root still needs both.
    if (Slot().get() != this) return;
    Slot().reset();
    platform::UiInput::Uninstall();
}

GameObject* UIRootTwoD::FindOrMakeLayer(const char* name, int sortingOrder) {
    GameObject* go = gameObject();
    GameObject* layer = go->Find(name);
    // A layer already on the template is kept as authored: the sorting order applies just to
    // layers made here.
    if (layer == nullptr) {
        layer = platform::Engine::Get().scene().CreateObject(name, go);
        layer->AddComponent<platform::RectTransform>()->StretchToParent();
        layer->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
    }
    return layer;
}

GameObject* UIRootTwoD::LayerFor(WindowType winType) const {
    switch (winType) {
        case WindowType::Normal:
            return normalCanvas;
        case WindowType::Modal:
            return modalCanvas;
        case WindowType::Tips:
            return tipCanvas;
        case WindowType::System:
            return systemCanvas;
    }
    // Reached by a value outside the four types, which falls back to the normal layer.
    return normalCanvas;
}

void UIRootTwoD::SortWindow(GameObject* winTransform, WindowType winType) {
    if (winTransform == nullptr) return;
    GameObject* layer = LayerFor(winType);
    if (layer == nullptr) return;
    winTransform->SetParent(layer, false);
}
