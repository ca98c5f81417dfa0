// SPDX-License-Identifier: MIT
#include "platform/ui/RectTransform.h"

#include "platform/core/JsonRead.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Reads a widget's anchors, pivot and size from JSON and keeps two forms of its place in step: the
// anchored position and the object's local position. Sync, given the current anchor reference,
// turns the first into the second and remembers what it wrote. Later reads and syncs compare the
// object with that remembered value, so a move made directly on the object is taken over instead
// of overwritten.
Vec2 JsonVec2(const nlohmann::json& v, Vec2 fallback) {
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
        return {platform::JsonFloat(v[0], 0.0f), platform::JsonFloat(v[1], 0.0f)};
    return fallback;
}

void RectTransform::Configure(const nlohmann::json& v) {
    // Applied first, so anchors or a size given in the same JSON override the stretch.
    if (platform::JsonRead(v, "stretch", false)) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
    }
    if (v.contains("anchorMin")) anchorMin = JsonVec2(v["anchorMin"], anchorMin);
    if (v.contains("anchorMax")) anchorMax = JsonVec2(v["anchorMax"], anchorMax);
    if (v.contains("pivot")) pivot = JsonVec2(v["pivot"], pivot);
    if (v.contains("size")) sizeDelta = JsonVec2(v["size"], sizeDelta);
    if (v.contains("sizeDelta")) sizeDelta = JsonVec2(v["sizeDelta"], sizeDelta);
    toScreenSides = platform::JsonRead(v, "toScreenSides", toScreenSides);
    if (v.contains("anchoredPosition")) {
        anchored_ = JsonVec2(v["anchoredPosition"], anchored_);
        hasAuthored_ = true;
    }
}

static Vec2 LocalXY(const GameObject* o) {
    return {o->localPosition.x, o->localPosition.y};
}

Vec2 RectTransform::anchoredPosition() const {
    const GameObject* o = gameObject();
    if (o == nullptr) return anchored_;
    // Before the first Sync there is no reference to measure from, so an authored value or the raw
    // local position is returned.
    if (!synced_) return hasAuthored_ ? anchored_ : LocalXY(o);
    // Moved since the last layout (a tween, a world placement): read it from the object.
    Vec2 local = LocalXY(o);
    // With reference 300 and anchored -20 the last local is 280; a tween to 250 then reads as -50.
    if (!(local == lastLocal_)) return local - lastReference_;
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    GameObject* o = gameObject();
    if (!synced_) {
        hasAuthored_ = true;
        if (o != nullptr) {
            o->localPosition.x = p.x;
            o->localPosition.y = p.y;
        }
        return;
    }
    Vec2 local = lastReference_ + p;
    o->localPosition.x = local.x;
    o->localPosition.y = local.y;
    // Recorded so that this write is not taken for an outside move.
    lastLocal_ = local;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    // Anchors 0 and 1 with sizeDelta -40 in a parent 600 wide give 560.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vec2 RectTransform::AnchorReference(Vec2 parentMin, Vec2 parentSize) const {
    // With spread anchors the reference slides with the pivot between them.
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {parentMin.x + parentSize.x * ax, parentMin.y + parentSize.y * ay};
}

void RectTransform::Sync(Vec2 reference) {
    GameObject* o = gameObject();
    if (o == nullptr) return;
    Vec2 local = LocalXY(o);
    if (!synced_) {
        // An unauthored local position counts as an offset from the anchor: local 10 with
        // reference 300 ends at 310.
        if (!hasAuthored_) anchored_ = local;
    } else if (o->parent() != lastParent_) {
        anchored_ = local - reference;  // re-parented: the new local position is the truth
    } else if (!(local == lastLocal_)) {
        // The move was made against the old reference; the new one is added below, so a parent's
        // resize still carries the widget.
        anchored_ = local - lastReference_;
    }
    local = reference + anchored_;
    o->localPosition.x = local.x;
    o->localPosition.y = local.y;
    synced_ = true;
    lastLocal_ = local;
    lastReference_ = reference;
    lastParent_ = o->parent();
}

}  // namespace platform
