// SPDX-License-Identifier: MIT
#pragma once
// A named scene object: transform, children in order, components, shown flag, layer and tag.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {

class Scene;

class GameObject {
  public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const LifeToken& Life() const { return life_; }
    Scene* scene() const { return scene_; }

    std::string name;
    std::string tag;
    int layer = 0;

    // --- shown / hidden ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Null parent makes it a root. With keepWorldPosition the world position stays put.
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // "a/b/c": descendants by name, relative to this object; first match at each step.
    GameObject* Find(std::string_view path) const;
    // First descendant (depth first, in child order) with this name.
    GameObject* FindDescendant(std::string_view name) const;
    std::string Path() const;  // names from the root, joined by "/"

    // --- transform ---
    Vec3 localPosition;
    Vec3 localEulerAngles;  // degrees
    Vec3 localScale = Vec3::One();

    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localEulerAngles, localScale); }
    // Kept from one call to the next until this object's transform or an ancestor's changes
    // (compared, since the fields are set directly): most objects never move.
    const Mat4& WorldMatrix() const;
    Vec3 position() const { return WorldMatrix().GetTranslation(); }
    void SetPosition(Vec3 world);
    // World rotation as Euler angles (exact when no parent rotates; parents here rarely do).
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 forward() const { return Normalize(WorldMatrix().TransformDirection({0, 0, 1})); }

    // --- components ---
    // Remembered per type after the first look (no cast on the hot path); forgotten when a
    // component is added or removed, looked for again when the one found is being destroyed.
    template <class T>
    T* GetComponent() const {
        const size_t type = LookupType<T>();
        for (const Lookup& l : lookups_)
            if (l.type == type && (l.owner == nullptr || !l.owner->destroyed_))
                return static_cast<T*>(l.found);
        T* found = nullptr;
        Component* owner = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !t->destroyed_) {
                found = t;
                owner = c.get();
                break;
            }
        Remember(type, owner, found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren() const;  // self first, then descendants depth first
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const;
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad = false;
    bool IsDestroyed() const { return destroyed_; }

  private:
    friend class Scene;
    struct Lookup {
        size_t type;
        Component* owner;  // null: none of that type
        void* found;       // the owner as the type asked for
    };
    static size_t NextLookupType();
    template <class T>
    static size_t LookupType() {
        static const size_t type = NextLookupType();
        return type;
    }
    void Remember(size_t type, Component* owner, void* found) const;
    void ForgetLookups() const { lookups_.clear(); }
    Component* Attach(std::unique_ptr<Component> c);
    void AwakeIfActive();
    std::unique_ptr<GameObject> Detach();

    Scene* scene_;
    LifeToken life_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    // The world matrix as last worked out, and what it was worked out from.
    struct TransformCache {
        bool valid = false;
        Vec3 position, euler, scale;  // the local fields the local matrix was made of
        Mat4 rotation, local, world;  // rotation: of `euler` alone
        const GameObject* parent = nullptr;
        uint64_t parentStamp = 0;  // the parent's stamp when `world` was made
        uint64_t stamp = 0;        // new, from one counter for all objects, at every change
    };
    mutable TransformCache transform_;
    mutable std::vector<Lookup> lookups_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
        if (T* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !t->destroyed_) out.push_back(t);
    for (const auto& ch : children_) ch->GetComponentsInChildren(out);
}

}  // namespace platform
