#pragma once
// The loaded scene: root objects, the behaviours in creation order, deferred destruction.
#include <functional>
#include <memory>
#include <string>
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
        for (Component* c : behaviours_) {
            if (c == nullptr || c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c)) {
                if (includeInactive || t->gameObject()->activeInHierarchy()) return t;
            }
        }
        return nullptr;
    }

    template <class T, class F>
    void ForEach(F&& f, bool includeInactive = false) const {
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Component* c = behaviours_[i];
            if (c == nullptr || c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c))
                if (includeInactive || t->gameObject()->activeInHierarchy()) f(t);
        }
    }

    // Engine steps.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();

    size_t ObjectCount() const;

    // Template instantiation builds a whole tree before anything in it wakes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild(GameObject* root);

  private:
    friend class GameObject;
    void Register(Component* c) { behaviours_.push_back(c); }
    void Unregister(Component* c);
    void DestroyNow(GameObject* obj);
    void CallOnDestroy(GameObject* obj);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> behaviours_;  // creation order; null once destroyed
    // Handles, not pointers: a destruction callback earlier in the same flush may free what
    // is still waiting here (its object goes first, or it was listed twice).
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    bool needsCompact_ = false;
    int buildDepth_ = 0;
};

}  // namespace platform
