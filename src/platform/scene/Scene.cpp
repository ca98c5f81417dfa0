#include "platform/scene/Scene.h"

#include <algorithm>

namespace platform {

Scene::~Scene() {
    DestroyAll();
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, name);
    GameObject* raw = obj.get();
    raw->parent_ = parent;
    (parent != nullptr ? parent->children_ : roots_).push_back(std::move(obj));
    return raw;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (!r->destroyed_ && r->name == name) return r.get();
    return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
    size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

void Scene::Destroy(GameObject* obj) {
    if (obj == nullptr || obj->destroyed_) return;
    pendingObjects_.emplace_back(obj);
}

void Scene::Destroy(Component* c) {
    if (c == nullptr || c->destroyed_) return;
    pendingComponents_.emplace_back(c);
}

void Scene::CallOnDestroy(GameObject* obj) {
    if (obj->destroyed_) return;
    obj->destroyed_ = true;
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        Unregister(c);
    }
    for (size_t i = 0; i < obj->children_.size(); ++i) CallOnDestroy(obj->children_[i].get());
}

void Scene::DestroyNow(GameObject* obj) {
    CallOnDestroy(obj);
    std::unique_ptr<GameObject> owned = obj->Detach();
    // Freed here: handles to it and its components expire.
}

void Scene::FlushDestroyed() {
    // Destruction callbacks may destroy more; loop until quiet.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (const Handle<Component>& pending : comps) {
            Component* c = pending.get();
            if (c == nullptr || c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            // A callback that flushes again may have freed the component with its object.
            if (pending.get() == nullptr) continue;
            Unregister(c);
            auto& list = c->owner_->components_;
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                list.end());
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objs)
            if (GameObject* o = h.get()) DestroyNow(o);
    }
    Compact();
}

void Scene::DestroyAll() {
    for (size_t i = 0; i < roots_.size(); ++i) CallOnDestroy(roots_[i].get());
    pendingObjects_.clear();
    pendingComponents_.clear();
    roots_.clear();
    behaviours_.clear();
}

void Scene::UnloadNonPersistent() {
    for (const auto& r : roots_)
        if (!r->dontDestroyOnLoad) Destroy(r.get());
    FlushDestroyed();
}

void Scene::Unregister(Component* c) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), c);
    if (it != behaviours_.end()) {
        *it = nullptr;
        needsCompact_ = true;
    }
}

void Scene::Compact() {
    if (!needsCompact_) return;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                      behaviours_.end());
    needsCompact_ = false;
}

static bool Runnable(const Component* c) {
    return c != nullptr && c->enabled && c->gameObject()->activeInHierarchy();
}

void Scene::RunStarts() {
    // Components added by a Start run their own Start in the same pass.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (!Runnable(c) || c->started_ || !c->awoken_) continue;
        c->started_ = true;
        c->Start();
    }
}

void Scene::RunFixedUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (Runnable(c) && c->started_) c->FixedUpdate();
    }
}

void Scene::RunUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (Runnable(c) && c->started_) c->Update();
    }
}

void Scene::EndBuild(GameObject* root) {
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ == 0 && root != nullptr) root->AwakeIfActive();
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    std::vector<const GameObject*> stack;
    for (const auto& r : roots_) stack.push_back(r.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : o->children()) stack.push_back(c.get());
    }
    return n;
}

}  // namespace platform
