// SPDX-License-Identifier: MIT
#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace platform {

// Turns laid-out widgets into flat paint items. BuildUiDrawList takes the nodes in the order
// UiLayout::Build returns them, skips those that can show nothing, and passes each remaining
// rectangle and clip to AppendWidgetItems, which writes the image before the label so the text
// lies on top. A running count tells how much of the reused vector this frame has filled.
static Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

static void Place(UiDrawItem& item, const UiNode& n) {
    item.x = n.screen.x;
    item.y = n.screen.y;
    item.w = n.screen.w;
    item.h = n.screen.h;
    item.clip = n.clip;
    item.clipX = n.clipRect.x;
    item.clipY = n.clipRect.y;
    item.clipW = n.clipRect.w;
    item.clipH = n.clipRect.h;
}

// Copies only the rectangle and clip; assigning the whole item would also replace its text buffer.
static void CopyPlace(UiDrawItem& item, const UiDrawItem& place) {
    item.x = place.x;
    item.y = place.y;
    item.w = place.w;
    item.h = place.h;
    item.clip = place.clip;
    item.clipX = place.clipX;
    item.clipY = place.clipY;
    item.clipW = place.clipW;
    item.clipH = place.clipH;
}

void AppendWidgetItems(const GameObject& widget, const UiDrawItem& place, float alpha,
                       float pixelScale, std::vector<UiDrawItem>& out, size_t& used) {
    // Items are overwritten in place, so their text buffers are reused from frame to frame.
    auto next = [&]() -> UiDrawItem& {
        if (used == out.size()) out.emplace_back();
        // The reference holds only until the next call, since growing the vector may move its
        // items.
        return out[used++];
    };
    if (const Image* img = widget.GetComponent<Image>(); img != nullptr && img->enabled) {
        Color c = Faded(img->color, alpha);
        if (c.a > 0) {
            UiDrawItem& item = next();
            item.kind = UiDrawItem::Rect;
            CopyPlace(item, place);
            item.color = c;
            item.sprite = img->sprite();
            item.fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            item.radial = img->fillMethod == UiFillMethod::Radial;
            item.fillOrigin = static_cast<int>(img->fillOrigin);
            item.counterClockwise = !img->fillClockwise;
            // The slot may have held a label in an earlier frame, so its text and font size are
            // reset.
            item.text.clear();
            item.fontPx = 0;
        }
    }
    if (const Text* t = widget.GetComponent<Text>();
        t != nullptr && t->enabled && !t->text.empty()) {
        Color c = Faded(t->color, alpha);
        if (c.a > 0) {
            UiDrawItem& item = next();
            item.kind = UiDrawItem::Text;
            CopyPlace(item, place);
            item.color = c;
            item.sprite = nullptr;
            item.fill = 1;
            item.radial = false;
            item.text = t->text;  // reuses the string's storage once warm
            // A font size of 30 at a pixel scale of 1.5 gives 45 pixels.
            item.fontPx = t->fontSize * pixelScale;
            item.align = static_cast<int>(t->alignment);
        }
    }
}

void BuildUiDrawList(std::vector<UiDrawItem>& out) {
    size_t used = 0;
    UiDrawItem place;
    for (const UiNode& n : UiLayout::Build()) {
        if (n.alpha <= 0 || n.screen.w <= 0 || n.screen.h <= 0) continue;
        // Nested scroll areas that do not overlap leave an empty clip, so nothing inside could be
        // seen.
        if (n.clip && (n.clipRect.w <= 0 || n.clipRect.h <= 0)) continue;
        Place(place, n);
        AppendWidgetItems(*n.object, place, n.alpha, n.pixelScale, out, used);
    }
    // Drops the items left over from a longer earlier frame.
    out.resize(used);
}

}  // namespace platform
