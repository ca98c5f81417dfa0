// SPDX-License-Identifier: MIT
#pragma once
// Everything attached to a scene object: data components and behaviours alike.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/scene/Handle.h"

namespace platform {

class GameObject;

class Component {
  public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    const LifeToken& Life() const { return life_; }
    bool enabled = true;

    // Engine callbacks, in the order the engine calls them.
    virtual void Awake() {}  // once, when the object is first active in the hierarchy
    // Once, before the first frame callback. Then each frame, and each physics step.
    // The empty versions here note that the type has nothing to do there, and the scene stops
    // calling them for every component of that type; an override therefore never calls these.
    virtual void Start() { emptyStart_ = true; }
    virtual void Update() { emptyUpdate_ = true; }
    virtual void FixedUpdate() { emptyFixedUpdate_ = true; }
    virtual void OnDestroy() {}  // once, when the component or its object is destroyed

    // Values authored on a template; unknown fields are ignored.
    virtual void Configure(const nlohmann::json& values) { (void)values; }

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    LifeToken life_;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    // Set by the empty callbacks above.
    bool emptyStart_ = false, emptyUpdate_ = false, emptyFixedUpdate_ = false;
    // In the scene's lists of components waiting for Start, frame and physics callbacks.
    bool inStarts_ = false, inUpdates_ = false, inFixedUpdates_ = false;
};

}  // namespace platform
