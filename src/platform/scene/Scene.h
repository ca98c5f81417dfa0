// SPDX-License-Identifier: MIT
#pragma once
// The loaded scene: root objects, the behaviours in creation order, deferred destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class Scene {
  public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    // A slash path from a root: "Win_MainWindow/Root/Bottom".
    GameObject* FindPath(std::string_view path) const;

    // Destruction is deferred to the end of the frame, as callers may still be iterating.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    void FlushDestroyed();
    // Orderly teardown: every object's components get OnDestroy, then all is freed.
    void DestroyAll();
    // Leaves only the objects marked to survive scene changes.
    void UnloadNonPersistent();

    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        if (slowPath_) {
            for (Component* c : behaviours_) {
                if (c == nullptr || c->destroyed_) continue;
                if (auto* t = dynamic_cast<T*>(c)) {
                    if (includeInactive || t->gameObject()->activeInHierarchy()) return t;
                }
            }
            return nullptr;
        }
        const std::vector<Component*>& list = TypeList<T>();
        for (Component* c : list) {
            if (c == nullptr || c->destroyed_) continue;
            T* t = Cast<T>(c);
            if (includeInactive || t->gameObject()->activeInHierarchy()) return t;
        }
        return nullptr;
    }

    // Every component of type T, in creation order; components added by `f` are visited too.
    template <class T, class F>
    void ForEach(F&& f, bool includeInactive = false) const {
        if (slowPath_) {
            for (size_t i = 0; i < behaviours_.size(); ++i) {
                Component* c = behaviours_[i];
                if (c == nullptr || c->destroyed_) continue;
                if (auto* t = dynamic_cast<T*>(c))
                    if (includeInactive || t->gameObject()->activeInHierarchy()) f(t);
            }
            return;
        }
        const std::vector<Component*>& list = TypeList<T>();
        ++iterating_;
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c == nullptr || c->destroyed_) continue;
            T* t = Cast<T>(c);
            if (includeInactive || t->gameObject()->activeInHierarchy()) f(t);
        }
        --iterating_;
    }

    // Engine steps. Each calls its callback in creation order (the order components were
    // attached), only on enabled components of objects shown in the hierarchy, and only on
    // components that have started; a component attached during a pass waits for the next one
    // (Start excepted: one attached by a Start starts in the same pass). Components whose type
    // has nothing to do in a callback are dropped from that callback's list the first time.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();

    // The straightforward passes over every component (and, in the interface, a layout every
    // frame), kept to check the short cuts against.
    void SetSlowPath(bool slow) { slowPath_ = slow; }
    bool slowPath() const { return slowPath_; }
    // How many components each pass would visit now (nulls of removed ones aside).
    size_t UpdateListSize() const { return Live(updaters_); }
    size_t FixedUpdateListSize() const { return Live(fixedUpdaters_); }
    size_t StartListSize() const { return Live(unstarted_); }

    size_t ObjectCount() const;

    // Goes up whenever the hierarchy's shape changes: an object or component added or gone, a
    // parent or sibling order changed. Caches of what a walk over the tree found compare it.
    uint64_t shapeVersion() const { return shapeVersion_; }
    void TouchShape() { ++shapeVersion_; }

    // Template instantiation builds a whole tree before anything in it wakes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild(GameObject* root);

  private:
    friend class GameObject;
    // Every component of one type, in creation order, kept from its first query on.
    struct TypeIndex {
        bool (*matches)(Component*) = nullptr;
        std::vector<Component*> list;  // null once destroyed
    };
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    static T* Cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    const std::vector<Component*>& TypeList() const {
        const size_t slot = TypeSlot<T>();
        if (slot >= types_.size()) types_.resize(slot + 1);
        // Held apart, so that a list stays put while another type's list is first made.
        if (!types_[slot]) types_[slot] = std::make_unique<TypeIndex>();
        TypeIndex& index = *types_[slot];
        if (index.matches == nullptr) {
            index.matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
            for (Component* c : behaviours_)
                if (c != nullptr && !c->destroyed_ && index.matches(c)) index.list.push_back(c);
        }
        return index.list;
    }
    static size_t Live(const std::vector<Component*>& list);
    enum class Callback { Start, Update, FixedUpdate };
    void Learn(Component* c, Callback which);

    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyNow(GameObject* obj);
    void CallOnDestroy(GameObject* obj);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> behaviours_;  // creation order; null once destroyed
    // The passes' own lists, each in creation order, null where a component left.
    std::vector<Component*> unstarted_;
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    mutable std::vector<std::unique_ptr<TypeIndex>> types_;  // by TypeSlot
    mutable int iterating_ = 0;  // lists are compacted only outside passes
    bool listsNeedCompact_ = false;
    bool tearingDown_ = false;
    // Counts whole-scene teardowns: a callback that ended the scene leaves its component freed.
    unsigned generation_ = 0;
    uint64_t shapeVersion_ = 0;
    bool slowPath_ = false;
    // Handles, not pointers: a destruction callback earlier in the same flush may free what
    // is still waiting here (its object goes first, or it was listed twice).
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    bool needsCompact_ = false;
    int buildDepth_ = 0;
};

}  // namespace platform
