#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace platform {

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

void BuildUiDrawList(std::vector<UiDrawItem>& out) {
    // Items are overwritten in place, so their text buffers are reused from frame to frame.
    size_t used = 0;
    auto next = [&]() -> UiDrawItem& {
        if (used == out.size()) out.emplace_back();
        return out[used++];
    };
    for (const UiNode& n : UiLayout::Build()) {
        if (n.alpha <= 0 || n.screen.w <= 0 || n.screen.h <= 0) continue;
        if (n.clip && (n.clipRect.w <= 0 || n.clipRect.h <= 0)) continue;
        if (const Image* img = n.object->GetComponent<Image>(); img != nullptr && img->enabled) {
            Color c = Faded(img->color, n.alpha);
            if (c.a > 0) {
                UiDrawItem& item = next();
                item.kind = UiDrawItem::Rect;
                Place(item, n);
                item.color = c;
                item.sprite = img->sprite();
                item.fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
                item.text.clear();
                item.fontPx = 0;
            }
        }
        if (const Text* t = n.object->GetComponent<Text>();
            t != nullptr && t->enabled && !t->text.empty()) {
            Color c = Faded(t->color, n.alpha);
            if (c.a > 0) {
                UiDrawItem& item = next();
                item.kind = UiDrawItem::Text;
                Place(item, n);
                item.color = c;
                item.sprite = nullptr;
                item.fill = 1;
                item.text = t->text;  // reuses the string's storage once warm
                item.fontPx = t->fontSize * n.pixelScale;
                item.align = static_cast<int>(t->alignment);
            }
        }
    }
    out.resize(used);
}

}  // namespace platform
