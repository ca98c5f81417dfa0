// SPDX-License-Identifier: MIT
#include "platform/scene/Scene.h"

#include <algorithm>
#include <typeinfo>

namespace platform {
namespace {

// What the scene has learnt about a component type: which callbacks it leaves empty. A type's
// callbacks are the same for every object of it, so one empty call speaks for all of them.
struct TypeCallbacks {
    const std::type_info* type = nullptr;
    bool noStart = false, noUpdate = false, noFixedUpdate = false;
    bool Idle() const { return noStart && noUpdate && noFixedUpdate; }
};

// One list for the whole program: what one scene learns holds for the next.
std::vector<TypeCallbacks>& LearntTypes() {
    static std::vector<TypeCallbacks> types;
    return types;
}

// Compared by address: a type that shows up under two addresses is only learnt twice.
TypeCallbacks& CallbacksOf(const Component* c) {
    const std::type_info* type = &typeid(*c);
    for (TypeCallbacks& t : LearntTypes())
        if (t.type == type) return t;
    LearntTypes().push_back(TypeCallbacks{type});
    // The reference points into a vector that grows, so it must not be kept across a lookup of
    // another type.
    return LearntTypes().back();
}

// Takes null because the lists keep emptied entries until Compact().
bool Runnable(const Component* c) {
    return c != nullptr && c->enabled && c->gameObject()->activeInHierarchy();
}

// Empties the entry instead of erasing it, so that a pass walking the list by index neither skips
// nor repeats a component.
bool DropOne(std::vector<Component*>& list, const Component* c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) return false;
    *it = nullptr;
    return true;
}

void RemoveNulls(std::vector<Component*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

}  // namespace

Scene::~Scene() {
    DestroyAll();
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    TouchShape();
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

// "House/Door" looks for a root called "House", then for "Door" below it. Without a slash the root
// itself is the answer.
GameObject* Scene::FindPath(std::string_view path) const {
    size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

// Only queues: the object stays whole until FlushDestroyed(). The queue holds handles, so asking
// twice, or for a child of something freed earlier in the flush, does no harm.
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
    TouchShape();
    // Marked before the callbacks run, parent before children, so an OnDestroy that searches by
    // name no longer finds this object.
    obj->destroyed_ = true;
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        // A component that never had its Awake gets no OnDestroy either.
        if (c->awoken_) c->OnDestroy();
        Unregister(c);
    }
    for (size_t i = 0; i < obj->children_.size(); ++i) CallOnDestroy(obj->children_[i].get());
}

void Scene::DestroyNow(GameObject* obj) {
    // Callbacks run while the object still hangs in the tree, so they can reach its parent and its
    // children.
    CallOnDestroy(obj);
    std::unique_ptr<GameObject> owned = obj->Detach();
    // Freed here: handles to it and its components expire.
}

void Scene::FlushDestroyed() {
    // Destruction callbacks may destroy more; loop until quiet.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Taken out first: whatever a callback destroys goes into the emptied queue and is handled
        // on the next turn of the loop.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (const Handle<Component>& pending : comps) {
            Component* c = pending.get();
            if (c == nullptr || c->destroyed_) continue;
            TouchShape();
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            // A callback that flushes again may have freed the component with its object.
            if (pending.get() == nullptr) continue;
            Unregister(c);
            // Lookups may still point at the component about to be freed.
            c->owner_->ForgetLookups();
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
    // Tells a pass that is running further up the stack that its component may be gone, so it must
    // not read it after the callback returns.
    ++generation_;
    tearingDown_ = true;
    for (size_t i = 0; i < roots_.size(); ++i) CallOnDestroy(roots_[i].get());
    // Drops what the callbacks above asked to destroy; all of it goes with the roots anyway.
    pendingObjects_.clear();
    pendingComponents_.clear();
    // The lists go before the objects do: a destructor that asks the scene finds nothing freed.
    unstarted_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    types_.clear();
    listsNeedCompact_ = false;
    behaviours_.clear();
    needsCompact_ = false;
    roots_.clear();
    tearingDown_ = false;
}

void Scene::UnloadNonPersistent() {
    // Only the flag of the root counts; its children stay or go with it. Destroy just queues, so
    // the list does not change under this loop.
    for (const auto& r : roots_)
        if (!r->dontDestroyOnLoad) Destroy(r.get());
    FlushDestroyed();
}

size_t Scene::NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

size_t Scene::Live(const std::vector<Component*>& list) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [](const Component* c) { return c != nullptr; }));
}

void Scene::Register(Component* c) {
    behaviours_.push_back(c);
    // What the type has already been found to leave empty decides the lists, so later objects of
    // it cost the passes nothing.
    const TypeCallbacks& known = CallbacksOf(c);
    // A type with nothing to do in any callback never needs its Start: nothing waits on it.
    c->inStarts_ = !known.Idle();
    c->inUpdates_ = !known.noUpdate;
    c->inFixedUpdates_ = !known.noFixedUpdate;
    if (c->inStarts_) unstarted_.push_back(c);
    if (c->inUpdates_) updaters_.push_back(c);
    if (c->inFixedUpdates_) fixedUpdaters_.push_back(c);
    for (const auto& index : types_)
        if (index && index->matches != nullptr && index->matches(c)) index->list.push_back(c);
}

void Scene::Unregister(Component* c) {
    // The whole scene going at once has cleared every list already: searching them for each
    // component would make a teardown cost the square of the scene's size.
    if (tearingDown_) return;
    if (DropOne(behaviours_, c)) needsCompact_ = true;
    bool dropped = false;
    if (c->inStarts_) dropped |= DropOne(unstarted_, c);
    if (c->inUpdates_) dropped |= DropOne(updaters_, c);
    if (c->inFixedUpdates_) dropped |= DropOne(fixedUpdaters_, c);
    c->inStarts_ = c->inUpdates_ = c->inFixedUpdates_ = false;
    for (const auto& index : types_)
        if (index && index->matches != nullptr && index->matches(c))
            dropped |= DropOne(index->list, c);
    if (dropped) listsNeedCompact_ = true;
}

void Scene::Compact() {
    // Emptied entries are left for now; the flags stay set, so the outermost pass removes them
    // when it ends.
    if (iterating_ > 0) return;  // a pass still walks the lists by index
    if (needsCompact_) {
        RemoveNulls(behaviours_);
        needsCompact_ = false;
    }
    if (listsNeedCompact_) {
        RemoveNulls(unstarted_);
        RemoveNulls(updaters_);
        RemoveNulls(fixedUpdaters_);
        for (const auto& index : types_)
            if (index) RemoveNulls(index->list);
        listsNeedCompact_ = false;
    }
}

// Called once an empty callback of `c` ran: every component of its type leaves that list.
void Scene::Learn(Component* c, Callback which) {
    TypeCallbacks& known = CallbacksOf(c);
    const std::type_info* type = known.type;
    // Taken before the flags change, to see below whether this call is the one that made the type
    // idle.
    const bool wasIdle = known.Idle();
    auto dropType = [&](std::vector<Component*>& list, bool Component::*listed) {
        for (Component*& entry : list)
            if (entry != nullptr && &typeid(*entry) == type) {
                entry->*listed = false;
                entry = nullptr;
                listsNeedCompact_ = true;
            }
    };
    switch (which) {
        case Callback::Start:
            known.noStart = true;
            break;
        case Callback::Update:
            // Done once per type: after this, Register no longer puts components of it in the
            // list.
            if (!known.noUpdate) dropType(updaters_, &Component::inUpdates_);
            known.noUpdate = true;
            break;
        case Callback::FixedUpdate:
            if (!known.noFixedUpdate) dropType(fixedUpdaters_, &Component::inFixedUpdates_);
            known.noFixedUpdate = true;
            break;
    }
    // The last of the three callbacks has proved empty, so components of this type still waiting
    // for a Start have nothing to wait for.
    if (!wasIdle && known.Idle()) dropType(unstarted_, &Component::inStarts_);
}

void Scene::RunStarts() {
    if (slowPath_) {
        // Components added by a Start run their own Start in the same pass.
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Component* c = behaviours_[i];
            if (!Runnable(c) || c->started_ || !c->awoken_) continue;
            c->started_ = true;
            c->Start();
        }
        return;
    }
    ++iterating_;
    // Components added by a Start are listed at the end, and start in the same pass.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c == nullptr) continue;
        // Hidden, disabled or not yet woken components keep their entry and are tried again on the
        // next pass.
        if (!c->started_ && (!Runnable(c) || !c->awoken_)) continue;
        // Emptied before Start runs, since Start may add components and so move the list's
        // storage.
        unstarted_[i] = nullptr;
        c->inStarts_ = false;
        listsNeedCompact_ = true;
        // Already started by the slow path, which leaves this list alone: only the entry has to
        // go.
        if (c->started_) continue;
        c->started_ = true;
        const unsigned generation = generation_;
        c->Start();
        // The generation is compared first: after a DestroyAll inside Start, `c` is freed and its
        // flag must not be read.
        if (generation == generation_ && c->emptyStart_) Learn(c, Callback::Start);
    }
    --iterating_;
    Compact();
}

void Scene::RunFixedUpdates() {
    if (slowPath_) {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
            Component* c = behaviours_[i];
            if (Runnable(c) && c->started_) c->FixedUpdate();
        }
        return;
    }
    ++iterating_;
    // The length is fixed at the start, so components added during the pass wait for the next one.
    // The second bound in the loop covers a callback that clears the list.
    const size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n && i < fixedUpdaters_.size(); ++i) {
        Component* c = fixedUpdaters_[i];
        // No FixedUpdate before Start: a component whose Start is still to come is passed over.
        if (!Runnable(c) || !c->started_) continue;
        const unsigned generation = generation_;
        c->FixedUpdate();
        if (generation == generation_ && c->emptyFixedUpdate_) Learn(c, Callback::FixedUpdate);
    }
    --iterating_;
    Compact();
}

void Scene::RunUpdates() {
    if (slowPath_) {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
            Component* c = behaviours_[i];
            if (Runnable(c) && c->started_) c->Update();
        }
        return;
    }
    ++iterating_;
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        // The same rules as in RunFixedUpdates: emptied entries, hidden objects and components not
        // yet started are passed over.
        if (!Runnable(c) || !c->started_) continue;
        const unsigned generation = generation_;
        c->Update();
        if (generation == generation_ && c->emptyUpdate_) Learn(c, Callback::Update);
    }
    --iterating_;
    Compact();
}

void Scene::EndBuild(GameObject* root) {
    if (buildDepth_ > 0) --buildDepth_;
    // Builds nest: at depth 2 the inner end only counts down to 1, and the outer one wakes
    // everything under the root it is given. A null root wakes nothing.
    if (buildDepth_ == 0 && root != nullptr) root->AwakeIfActive();
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    std::vector<const GameObject*> stack;
    for (const auto& r : roots_) stack.push_back(r.get());
    // Walks with its own stack rather than by recursion. Hidden objects count, and so do those
    // queued for destruction but not yet freed.
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : o->children()) stack.push_back(c.get());
    }
    return n;
}

}  // namespace platform
