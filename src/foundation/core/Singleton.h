// SPDX-License-Identifier: MIT
#pragma once
// Process-wide managers: created on first use and kept for the whole run.
#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class ISingleton {};

// Remembers how to drop every instance, so each test can start from a fresh process state.
// The game itself never calls ResetAll: its managers live until the process ends.
class SingletonRegistry {
  public:
    using Reset = void (*)();
    static void Track(Reset reset);
    static void ResetAll();  // newest first
};

template <class T>
class Singleton : public ISingleton {
  public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot.reset(new T());
            SingletonRegistry::Track(&DropInstance);
        }
        return *slot;
    }
    static bool HasInstance() { return Slot() != nullptr; }

  private:
    static void DropInstance() { Slot().reset(); }
    // Never destroyed, so no manager is freed at the process's exit while another still uses
    // it: the order in which statics are destroyed follows which was first used, and a
    // manager's destructor (unsubscribing from the bus, say) would otherwise reach one already
    // gone. Tests drop instances through the registry, and so does nothing else.
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T>* slot = new std::unique_ptr<T>();
        return *slot;
    }
};

// A component that is also the one instance of its type; T names itself with kTypeName.
// Instance() never fails: when the scene holds none, one is made on a new object, so
// it reads like Singleton<T>::Instance().
template <class T>
class SceneSingleton : public platform::Component {
  public:
    static T& Instance() {
        auto& slot = Slot();
        if (T* live = slot.get()) return *live;
        platform::Scene& scene = platform::Engine::Get().scene();
        T* found = scene.FindFirst<T>();
        if (found == nullptr) {
            platform::GameObject* go = scene.CreateObject(std::string(T::kTypeName));
            found = go->AddComponent<T>();
        }
        slot = platform::Handle<T>(found);
        return *found;
    }
    static bool HasInstance() { return static_cast<bool>(Slot()); }

    // The duplicate check; a derived Awake calls this first and stops when it answers false.
    void Awake() override { SurvivesDuplicateCheck(); }

  protected:
    bool SurvivesDuplicateCheck() {
        if (&Instance() == static_cast<T*>(this)) return true;
        platform::Scene& scene = platform::Engine::Get().scene();
        platform::GameObject* go = gameObject();
        scene.Destroy(this);
        scene.Destroy(go);
        platform::Log::Warning(std::string("has instance destory ") + std::string(T::kTypeName));
        return false;
    }

  private:
    static platform::Handle<T>& Slot() {
        static platform::Handle<T> slot;
        return slot;
    }
};
