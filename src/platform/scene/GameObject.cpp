// SPDX-License-Identifier: MIT
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/Scene.h"

namespace platform {

// Keeps the tree of scene objects: each parent, or the scene for a root, owns its children through
// a list, and moving an object means taking it out of one list and putting it into another.
// Components are woken once, when their object is first shown with every ancestor shown and no
// build is open. World matrices are worked out on demand, parent first, and kept until a local
// field or an ancestor changes. Edits to the tree or the components tell the scene through
// TouchShape().
GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (!o->active_) return false;
    // Only this object's own flag is read: Scene::CallOnDestroy goes down the tree and marks each
    // descendant in turn.
    return !destroyed_;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active) AwakeIfActive();
}

void GameObject::AwakeIfActive() {
    // During a build nothing wakes; Scene::EndBuild calls this again on the root once the
    // outermost build closes.
    if (scene_->buildDepth_ > 0 || !activeInHierarchy()) return;
    // Awake may add components or children: walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_ && !c->destroyed_) {
            // Set before the call, so an Awake that shows objects or adds components, and so comes
            // back here, cannot wake this one twice.
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->AwakeIfActive();
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    scene_->TouchShape();
    // A remembered "none of that type" would otherwise go on hiding the new component from
    // GetComponent.
    ForgetLookups();
    components_.push_back(std::move(c));
    scene_->Register(raw);
    if (scene_->buildDepth_ == 0 && activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
    }
    return raw;
}

// Hands ownership to the caller, who must put the object in another list or let it be freed. Null
// when the owning list does not hold it.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<GameObject> self = std::move(*it);
            list.erase(it);
            parent_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p != nullptr; p = p->parent_)
        if (p == this) return;  // never parent an object under its own descendant
    // Read before the parent changes: afterwards the same local fields would give another place.
    // Only the position is kept; local angles and scale stay, so the world ones may change.
    Vec3 world = position();
    scene_->TouchShape();
    std::unique_ptr<GameObject> self = Detach();
    if (!self) return;
    parent_ = newParent;
    (newParent != nullptr ? newParent->children_ : scene_->roots_).push_back(std::move(self));
    if (keepWorldPosition) SetPosition(world);
    // Moving from under a hidden parent to a shown one can be the first time this object counts as
    // shown.
    AwakeIfActive();
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (cur == index) return;
    scene_->TouchShape();
    std::unique_ptr<GameObject> self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index counts places after the removal: moving A to 2 in [A, B, C] leaves [B, C], then
    // gives [B, C, A].
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" finds the same as "a/b", and an empty path returns
        // this object.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& ch : cur->children_)
            if (!ch->destroyed_ && ch->name == part) {
                next = ch.get();
                break;
            }
        if (next == nullptr) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDescendant(std::string_view n) const {
    for (const auto& ch : children_) {
        if (!ch->destroyed_ && ch->name == n) return ch.get();
        if (GameObject* d = ch->FindDescendant(n)) return d;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) p = o->name + "/" + p;
    return p;
}

size_t GameObject::NextLookupType() {
    static size_t next = 0;
    return next++;
}

// Overwrites the entry of the same type, such as one whose owner is being destroyed, so the list
// holds at most one per type.
void GameObject::Remember(size_t type, Component* owner, void* found) const {
    for (Lookup& l : lookups_)
        if (l.type == type) {
            l = {type, owner, found};
            return;
        }
    lookups_.push_back({type, owner, found});
}

namespace {
uint64_t NextTransformStamp() {
    static uint64_t stamp = 0;
    // The first stamp is 1, which leaves 0 to mean "no parent" in parentStamp.
    return ++stamp;
}
}  // namespace

const Mat4& GameObject::WorldMatrix() const {
    TransformCache& c = transform_;
    // The parent is brought up to date first, since the stamp read on the next line is only
    // current after that.
    const Mat4* parentWorld = parent_ != nullptr ? &parent_->WorldMatrix() : nullptr;
    const uint64_t parentStamp = parent_ != nullptr ? parent_->transform_.stamp : 0;
    const bool localChanged = !c.valid || !(c.position == localPosition) ||
                              !(c.euler == localEulerAngles) || !(c.scale == localScale);
    if (localChanged) {
        // Walkers move every step without turning: the rotation is kept while the angles stay
        // the same bit for bit, and the product is LocalMatrix()'s own.
        if (!c.valid || std::memcmp(&c.euler, &localEulerAngles, sizeof c.euler) != 0)
            c.rotation = Mat4::RotationEuler(localEulerAngles);
        c.local = Mat4::Translation(localPosition) * c.rotation * Mat4::Scaling(localScale);
        c.position = localPosition;
        c.euler = localEulerAngles;
        c.scale = localScale;
    }
    // A parent remade under stamp 12 no longer matches the 7 kept here, so this matrix is remade
    // too and takes a new stamp, which its own children notice in turn.
    if (localChanged || c.parent != parent_ || c.parentStamp != parentStamp) {
        c.world = parentWorld != nullptr ? *parentWorld * c.local : c.local;
        c.parent = parent_;
        c.parentStamp = parentStamp;
        c.stamp = NextTransformStamp();
        c.valid = true;
    }
    return c.world;
}

void GameObject::SetPosition(Vec3 world) {
    localPosition =
        parent_ != nullptr ? parent_->WorldMatrix().InverseAffine().TransformPoint(world) : world;
}

Vec3 GameObject::eulerAngles() const {
    Vec3 e = localEulerAngles;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) e += o->localEulerAngles;
    return e;
}

// Undoes the plain sum eulerAngles() makes: with parents adding up to 90 about y, a wanted 120 is
// stored as 30.
void GameObject::SetEulerAngles(Vec3 world) {
    Vec3 parentAngles = parent_ != nullptr ? parent_->eulerAngles() : Vec3{};
    localEulerAngles = world - parentAngles;
}

}  // namespace platform
