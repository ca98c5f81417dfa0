// SPDX-License-Identifier: MIT
#include "foundation/scene/Util.h"

#include "foundation/scene/LocalAssetMgr.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

// Fills labels and images, and quietly ignores a null control, so callers can pass on the result
// of a failed lookup unchecked.
void Util::SetText(platform::Text* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

void Util::SetSprite(platform::Image* image, const std::string& spriteName,
                     const std::string& atlasName, bool setNative) {
    if (image == nullptr) return;
    const nlohmann::json* sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (sprite == nullptr) platform::Log::Error("Sprite is null " + atlasName + "/" + spriteName);
    // A missing sprite is still passed on, as null, along with its name. This has to precede
    // NativeSize below, which measures the sprite just set.
    image->SetSprite(sprite, spriteName);
    if (!setNative || sprite == nullptr) return;
    // The sprite's own size; both anchors meet so the size is exactly that.
    auto* rt = AddMissingComponent<platform::RectTransform>(image->gameObject());
    platform::Vec2 size = image->NativeSize();
    // With anchors apart, `sizeDelta` is added to the span between them: a 64-wide sprite
    // stretched across a 750-wide parent would come out 814 wide.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size;
}
