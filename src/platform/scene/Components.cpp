// SPDX-License-Identifier: MIT
#include "platform/scene/Components.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Engine.h"
#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiComponents.h"

namespace platform {

// Takes exactly three numbers, or a single one for all axes: 2 gives (2, 2, 2), which lets a
// template write a uniform scale as one value. An array of another length, or with one entry that
// is not a number, gives the whole fallback, never a mix.
Vec3 JsonVec3(const nlohmann::json& v, Vec3 fallback) {
    if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
        return {platform::JsonFloat(v[0], 0.0f), platform::JsonFloat(v[1], 0.0f),
                platform::JsonFloat(v[2], 0.0f)};
    if (v.is_number()) return Vec3::One() * platform::JsonFloat(v, 0.0f);
    return fallback;
}

Color JsonColor(const nlohmann::json& v, Color fallback) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // One entry that is not a number rejects the whole colour. Three entries mean opaque, and
        // the numbers are taken without clamping.
        for (const auto& e : v)
            if (!e.is_number()) return fallback;
        return {platform::JsonFloat(v[0], 0.0f), platform::JsonFloat(v[1], 0.0f),
                platform::JsonFloat(v[2], 0.0f),
                v.size() == 4 ? platform::JsonFloat(v[3], 0.0f) : 1.0f};
    }
    if (v.is_string()) {  // "#rrggbb" or "#rrggbbaa"
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return fallback;
        // Two hex digits become a share of 255: "80" is 128 / 255, about 0.5. stoi throws when it
        // finds no digit, and the catch below turns that into the fallback.
        auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
        try {
            return {hex(0), hex(2), hex(4), s.size() == 8 ? hex(6) : 1.0f};
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

// The order must follow the values of ShapeKind, since both functions below cast between the index
// and the enum. A new kind also needs the loop bound of 6 raised.
static const char* const kShapeNames[] = {"box", "cylinder", "sphere", "cone", "plane", "rock"};

std::optional<ShapeKind> ShapeKindFromName(const std::string& name) {
    for (int i = 0; i < 6; ++i)
        if (name == kShapeNames[i]) return static_cast<ShapeKind>(i);
    return std::nullopt;
}

const char* ShapeKindName(ShapeKind k) {
    return kShapeNames[static_cast<int>(k)];
}

void Shape::Configure(const nlohmann::json& v) {
    // An unknown name gives a box, while a value that is not text leaves the kind as it was.
    if (v.contains("shape") && v["shape"].is_string())
        kind = ShapeKindFromName(v["shape"].get<std::string>()).value_or(ShapeKind::Box);
    if (v.contains("color")) color = JsonColor(v["color"], color);
    if (v.contains("size")) size = JsonVec3(v["size"], size);
    if (v.contains("offset")) offset = JsonVec3(v["offset"], offset);
    if (v.contains("colorFrom") && v["colorFrom"].is_string())
        colorFrom = v["colorFrom"].get<std::string>();
    if (v.contains("shownWith") && v["shownWith"].is_string())
        shownWith = v["shownWith"].get<std::string>();
    if (auto it = v.find("shade"); it != v.end()) {
        // -1 stands for "not a number", so the one test below rejects wrong types and negative
        // values together. A rejected value leaves `shade` unchanged; 0 is accepted and draws the
        // followed colour black.
        float k = it->is_number() ? platform::JsonFloat(*it, 0.0f) : -1.0f;
        if (k >= 0) {
            shade = k;
        } else {
            Log::Error("Shape: shade must be a number of at least 0, not " + it->dump());
        }
    }
}

// The Shape on `obj` or on a child of it named `name`, other than `self`.
static Shape* BodyShapeAt(const GameObject* obj, const std::string& name, const Shape* self) {
    // The object itself comes before its children. If it has the name but no Shape other than
    // `self`, the search goes on to its direct children, not deeper.
    if (obj->name == name)
        if (Shape* s = obj->GetComponent<Shape>(); s != nullptr && s != self) return s;
    for (size_t i = 0; i < obj->childCount(); ++i) {
        const GameObject* ch = obj->GetChild(i);
        if (ch->name != name || ch->IsDestroyed()) continue;
        if (Shape* s = ch->GetComponent<Shape>(); s != nullptr && s != self) return s;
    }
    return nullptr;
}

Color Shape::DrawColor() const {
    if (colorFrom.empty()) return color;
    if (!body_) {
        // Climbs from the own object to the root, so the nearest match wins. The result is kept in
        // `body_`; while nothing is found, each call searches again and returns the part's own
        // colour.
        for (const GameObject* o = gameObject(); o != nullptr && !body_; o = o->parent())
            body_ = BodyShapeAt(o, colorFrom, this);
        if (!body_) return color;
    }
    Color c = body_->color;  // one level only: two parts following each other cannot loop
    // Each channel is capped at 1, as `shade` may be above 1: 0.8 with a shade of 1.5 would be
    // 1.2. Alpha is not shaded.
    return {std::min(1.0f, c.r * shade), std::min(1.0f, c.g * shade), std::min(1.0f, c.b * shade),
            c.a};
}

bool Shape::ShownWithItsStage() const {
    if (shownWith.empty()) return true;
    // Unlike the search in DrawColor, this one runs once even when it fails, so a stage added
    // later under that name is not picked up.
    if (!stage_ && !stageLooked_) {
        stageLooked_ = true;
        // At each level up, the object's own name is tried before those of its direct children,
        // and the nearest level wins.
        for (const GameObject* o = gameObject(); o != nullptr && !stage_; o = o->parent()) {
            if (o->name == shownWith) {
                stage_ = Handle<GameObject>(const_cast<GameObject*>(o));
                break;
            }
            for (size_t i = 0; i < o->childCount() && !stage_; ++i) {
                GameObject* ch = o->GetChild(i);
                if (ch->name == shownWith && !ch->IsDestroyed()) stage_ = Handle<GameObject>(ch);
            }
        }
    }
    const GameObject* stage = stage_.get();
    // With no stage to follow, the shape is shown.
    return stage == nullptr || stage->activeInHierarchy();
}

void GroundShadow::Configure(const nlohmann::json& v) {
    // The lower bound keeps the radius above zero whatever the template says.
    radius = std::max(0.01f, platform::JsonRead(v, "radius", radius));
    if (v.contains("color")) color = JsonColor(v["color"], color);
    color.a = 1;  // opaque: see the class comment
    inner = std::clamp(platform::JsonRead(v, "inner", inner), 0.0f, 1.0f);
}

void DrawScale::Configure(const nlohmann::json& v) {
    // Out-of-range values are pulled to the nearest bound: 10 becomes 4, and 0 becomes 0.1.
    scale = std::clamp(platform::JsonRead(v, "scale", scale), 0.1f, 4.0f);
}

void Sway::Configure(const nlohmann::json& v) {
    if (v.contains("amplitude")) amplitude = JsonVec3(v["amplitude"], amplitude);
    // An authored period of 0 or less becomes 0.1, so it is never zero.
    period = std::max(0.1f, platform::JsonRead(v, "period", period));
}

void ViewFocus::Configure(const nlohmann::json& v) {
    follow = std::clamp(platform::JsonRead(v, "follow", follow), 0.0f, 1.0f);
    maxRise = std::max(0.0f, platform::JsonRead(v, "maxRise", maxRise));
}

void Camera::Configure(const nlohmann::json& v) {
    // In degrees: the projection code below multiplies it by kDeg2Rad. It is the vertical angle,
    // as the width is scaled by aspect().
    fieldOfView = platform::JsonRead(v, "fieldOfView", fieldOfView);
    nearClipPlane = platform::JsonRead(v, "near", nearClipPlane);
    farClipPlane = platform::JsonRead(v, "far", farClipPlane);
    if (v.contains("background")) background = JsonColor(v["background"], background);
}

float Camera::aspect() const {
    int h = Screen::height();
    // A height of 0 would divide by zero, so the view then counts as square.
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    // Cameras are not scaled: the inverse of position and rotation only.
    const GameObject* o = gameObject();
    // The last view is kept with the position and angles it was made from, and is built again only
    // when one of them changes. This const method therefore writes to `view_`.
    const Vec3 position = o->position(), euler = o->eulerAngles();
    // Bit for bit: a -0 angle gives a matrix of its own.
    if (view_.valid && std::memcmp(&view_.position, &position, sizeof position) == 0 &&
        std::memcmp(&view_.euler, &euler, sizeof euler) == 0)
        return view_.view;
    Mat4 world = Mat4::Translation(position) * Mat4::RotationEuler(euler);
    view_ = {true, position, euler, world.InverseAffine()};
    return view_.view;
}

Mat4 Camera::ProjectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 v = ViewMatrix().TransformPoint(world);
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // A point in the plane of the camera has no projection; the centre is returned instead of
    // dividing by almost zero.
    if (std::fabs(v.z) < 1e-7f) return {0.5f, 0.5f, v.z};
    // The view's half-width at depth z is z * t * aspect, so x runs from -1 to 1 across it. With a
    // field of 90 degrees (t = 1) and an aspect of 2, a view point (2, 1, 2) gives x = 0.5 and y =
    // 0.5, which is (0.75, 0.75). Behind the camera z is negative and the signs flip, so callers
    // must check the returned z.
    float x = v.x / (v.z * t * aspect());
    float y = v.y / (v.z * t);
    return {(x + 1) * 0.5f, (y + 1) * 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 vp = WorldToViewportPoint(world);
    // z stays the depth in view space and is not scaled to pixels.
    return {vp.x * Screen::width(), vp.y * Screen::height(), vp.z};
}

Camera::Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // At least 1, so a window without a size does not divide by zero.
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // The way back from WorldToScreenPoint: pixels to -1..1, so 960 of 1280 gives 0.5, then out to
    // a point at depth 1 in view space.
    float nx = screen.x / w * 2 - 1, ny = screen.y / h * 2 - 1;
    Vec3 dirView = Normalize({nx * t * aspect(), ny * t, 1});
    const GameObject* o = gameObject();
    Mat4 rot = Mat4::RotationEuler(o->eulerAngles());
    // The direction is only rotated; the camera's position enters as the ray's origin.
    return {o->position(), Normalize(rot.TransformDirection(dirView))};
}

void BoxCollider::Configure(const nlohmann::json& v) {
    if (v.contains("center")) center = JsonVec3(v["center"], center);
    if (v.contains("size")) size = JsonVec3(v["size"], size);
    enabled = platform::JsonRead(v, "enabled", enabled);
}

void Animator::SetTrigger(const std::string& name) {
    // A name is held once however often it is set, so a single reset clears it.
    if (!IsSet(name)) set_.push_back(name);
    // The same trigger again (a work may repeat it every hit or every frame) keeps the state
    // running; only a new one starts it over.
    if (name != last_ || stateSince_ < 0) stateSince_ = Time::time();
    // Stored after the comparison above, which needs the previous trigger.
    last_ = name;
}

void Animator::Configure(const nlohmann::json& v) {
    auto it = v.find("joints");
    if (it == v.end()) return;
    if (!it->is_object()) {
        Log::Error("Animator: joints must map role names to child paths, not " + it->dump());
        return;
    }
    for (const auto& [role, path] : it->items()) {
        if (path.is_string()) {
            // A plain path has its pivot at zero. A wrong entry is logged and skipped, and the
            // other joints are still read.
            joints_.push_back({role, path.get<std::string>(), {}});
        } else if (path.is_object() && path.contains("path") && path["path"].is_string()) {
            joints_.push_back({role, path["path"].get<std::string>(),
                               JsonVec3(path.value("pivot", nlohmann::json()), {})});
        } else {
            Log::Error("Animator: joint " + role + " needs a child path, not " + path.dump());
        }
    }
}

void Animator::ResetTrigger(const std::string& name) {
    // `last_` and `stateSince_` stay as they are, so setting the same trigger again after a reset
    // does not start its state over.
    set_.erase(std::remove(set_.begin(), set_.end(), name), set_.end());
}

bool Animator::IsSet(const std::string& name) const {
    return std::find(set_.begin(), set_.end(), name) != set_.end();
}

void ParticleSystem::Configure(const nlohmann::json& v) {
    if (v.contains("color")) color = JsonColor(v["color"], color);
    count = platform::JsonRead(v, "count", count);
    lifetime = platform::JsonRead(v, "lifetime", lifetime);
    speed = platform::JsonRead(v, "speed", speed);
    playOnAwake = platform::JsonRead(v, "playOnAwake", playOnAwake);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    age_ += Time::deltaTime();
    // Keeps the overshoot, so the rhythm does not drift: with a lifetime of 2, an age of 2.1
    // becomes 0.1. The floor of 1e-3 matters for a lifetime of 0, where fmod would give NaN.
    if (age_ >= lifetime) age_ = std::fmod(age_, std::max(lifetime, 1e-3f));  // bursts repeat
}

void ParticleSystem::Play() {
    playing_ = true;
    // Playing again while already playing starts the burst over.
    age_ = 0;
}

void ParticleSystem::Stop() {
    // The age stays where it stopped; the next Play sets it to 0.
    playing_ = false;
}

// Must run before a template using these names is instantiated, or its components are logged as
// unknown and left out. The strings are what templates write as "type", so changing one breaks the
// data that uses it.
void RegisterEngineComponents() {
    ComponentRegistry::Register<Shape>("Shape");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<ViewFocus>("ViewFocus");
    ComponentRegistry::Register<GroundShadow>("GroundShadow");
    ComponentRegistry::Register<DrawScale>("DrawScale");
    ComponentRegistry::Register<Sway>("Sway");
    ComponentRegistry::Register<NavAgent>("NavAgent");
    ComponentRegistry::Register<NavObstacle>("NavObstacle");
    ComponentRegistry::Register<NavSurface>("NavSurface");
    RegisterUiComponents();
}

}  // namespace platform
