// SPDX-License-Identifier: MIT
#pragma once
// The engine's own components: what templates author and the renderer, physics and animation read.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

Vec3 JsonVec3(const nlohmann::json& v, Vec3 fallback);
Color JsonColor(const nlohmann::json& v, Color fallback);

// Rock: a faceted, uneven stone, each face flat.
enum class ShapeKind { Box, Cylinder, Sphere, Cone, Plane, Rock };
std::optional<ShapeKind> ShapeKindFromName(const std::string& name);
const char* ShapeKindName(ShapeKind k);

// A simple coloured solid: the island is drawn from these, no art files needed.
class Shape : public Component {
  public:
    ShapeKind kind = ShapeKind::Box;
    Color color;
    Vec3 size = Vec3::One();  // local extents before the object's scale
    Vec3 offset;              // local centre
    // A part of a larger body ("colorFrom": a name) is drawn in the colour of that body: the
    // Shape of the first object of that name met going up from here (the object itself, or a
    // child of it or of any object above), times `shade` (rgb; 1 = the same colour). So code
    // that recolours a body sets one Shape, and every part marked this way follows.
    std::string colorFrom;
    float shade = 1.0f;  // [Limit: >= 0]
    // Drawn only while the object of this name is shown ("shownWith": a name, found as
    // `colorFrom` finds its body, without needing a Shape there): a part of one stage of a
    // model that stands under another object. Seen by the renderer only; an unknown name
    // leaves the shape always drawn.
    std::string shownWith;
    void Configure(const nlohmann::json& v) override;
    // `color`, or the followed body's colour when there is one.
    Color DrawColor() const;
    // False while the `shownWith` object is hidden.
    bool ShownWithItsStage() const;

  private:
    mutable Handle<Shape> body_;  // found once, looked up again if it is destroyed
    mutable Handle<GameObject> stage_;
    mutable bool stageLooked_ = false;
};

// A shadow on the ground under its object while it is shown: two discs of the ground's own
// colour darkened, the inner one darker where the object meets the ground, a little off
// towards where the sun throws it. Drawn at the object's own height (its foot), opaque, so
// they cost a software renderer no more than the ground they cover. Render-time only.
class GroundShadow : public Component {
  public:
    float radius = 0.3f;                  // metres of the outer disc [Limit: > 0]
    Color color{0.34f, 0.61f, 0.24f, 1};  // the outer disc: the grass in shade
    float inner = 0.82f;                  // the inner disc's colour, times `color`
    void Configure(const nlohmann::json& v) override;
};

// Its object is drawn `scale` times its size round its own origin (a worker's feet): small
// figures read at a glance on a phone. Render-time only: colliders, taps and the game see the
// object as it is.
class DrawScale : public Component {
  public:
    float scale = 1.0f;  // [Limit: 0.1..4]
    void Configure(const nlohmann::json& v) override;
};

// Its object is drawn moving to and fro round where it stands (foam on the sea): `amplitude`
// metres along each axis, once every `period` game seconds, each object a little out of step
// with its neighbours. Render-time only.
class Sway : public Component {
  public:
    Vec3 amplitude{0.05f, 0.01f, 0};  // metres, local axes
    float period = 4.0f;              // seconds [Limit: > 0]
    void Configure(const nlohmann::json& v) override;
};

// While its object is shown (e.g. a rocket's flame in flight), the desktop's view rises with
// the object from where it was first seen, and the interface fades aside; both come back
// once it is hidden. Render-time only: the camera's values, presses and the game see nothing.
class ViewFocus : public Component {
  public:
    float follow = 0.85f;  // share of the object's rise the view follows [Limit: 0..1]
    float maxRise = 8.0f;  // metres the view rises at most [Limit: >= 0]
    void Configure(const nlohmann::json& v) override;
};

// Perspective camera. Aspect follows the screen.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color background{0.45f, 0.70f, 0.85f, 1};
    void Configure(const nlohmann::json& v) override;

    float aspect() const;
    Mat4 ViewMatrix() const;  // world -> camera space, +z forward
    Mat4 ProjectionMatrix() const;
    // x, y from 0 (bottom left) to 1 (top right); z = distance in front of the camera.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // Pixels from the bottom left; z as above.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    struct Ray {
        Vec3 origin, direction;
    };
    Ray ScreenPointToRay(Vec2 screen) const;

  private:
    // The view matrix as last worked out, and the place and angles it was made of: the crew's
    // works ask whether a point is in view at every hit.
    struct ViewCache {
        bool valid = false;
        Vec3 position, euler;
        Mat4 view;
    };
    mutable ViewCache view_;
};

// Tap target for the ray cast from the camera.
class BoxCollider : public Component {
  public:
    Vec3 center;
    Vec3 size = Vec3::One();
    void Configure(const nlohmann::json& v) override;
};

// Named triggers, as an animation state machine would receive them.
class Animator : public Component {
  public:
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsSet(const std::string& name) const;
    const std::string& lastTrigger() const { return last_; }
    // Consumed by the state shown; here it simply becomes the current state.
    const std::string& state() const { return last_; }
    // Game time at which the current state was entered; setting the same trigger again keeps
    // it. 0 before any trigger.
    float stateSince() const { return stateSince_ < 0 ? 0 : stateSince_; }

    // The parts a drawn pose moves, authored as {"joints": {"legL": "path", ...}}: a role name
    // and a child path below the animator's object ("../" climbs first), or
    // {"path": ..., "pivot": [x, y, z]} to turn the part about a point of its own space.
    // Read by the renderer only.
    struct Joint {
        std::string role, path;
        Vec3 pivot;
    };
    const std::vector<Joint>& joints() const { return joints_; }
    void Configure(const nlohmann::json& v) override;

  private:
    std::vector<std::string> set_;
    std::string last_;
    float stateSince_ = -1;  // below 0 until the first trigger
    std::vector<Joint> joints_;
};

// A burst of coloured particles that plays and stops.
class ParticleSystem : public Component {
  public:
    Color color{1, 1, 1, 1};
    int count = 12;
    float lifetime = 0.6f;
    float speed = 1.5f;
    bool playOnAwake = false;
    void Configure(const nlohmann::json& v) override;
    void Awake() override;
    void Update() override;
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float age() const { return age_; }

  private:
    bool playing_ = false;
    float age_ = 0;
};

// Registers the engine's components with the template registry.
void RegisterEngineComponents();

}  // namespace platform
