// SPDX-License-Identifier: MIT
#pragma once
// The interface's pictures are the island's own solids seen from one side: a picture names a
// template (or describes its solids inline) and the view it is seen from, and this turns that
// description into the solids and the camera that frame them. No GL here, so it can be checked.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Components.h"

namespace platform::render {

struct PicturePart {
    ShapeKind kind = ShapeKind::Box;
    Mat4 model;  // the unit solid's matrix in the picture's space
    Color color;
};

// Finds a template by resource path ("Prefab/Collection/parts/log"); null when missing.
using TemplateLoader = std::function<const nlohmann::json*(const std::string&)>;

// One entry of assets/Atlas/Pictures.json:
//   "template": resource path, or "node": a template written inline (same format);
//   "path": child names from the root to the part shown ("Axe"), default the root;
//   "skip": names of children left out at any depth (colliders, piles), default none;
//   "yaw", "pitch": degrees the camera turns round y and tips down, defaults 25 and 25;
//   "roll": degrees the whole picture turns in the picture's plane, default 0.
// A template within a node ("template" on a child) is followed, as the game's build does.
struct PictureRecipe {
    const nlohmann::json* root = nullptr;  // the node shown, after "path"
    std::vector<std::string> skip;
    float yaw = 25, pitch = 25, roll = 0;
};

// Reads one entry; false (with one error line naming the picture) when its template or path
// is not there.
bool ReadPictureRecipe(const std::string& name, const nlohmann::json& entry,
                       const TemplateLoader& load, PictureRecipe& out);

// Every Shape under the recipe's root, with the root's own position left out (the picture is
// centred later). Shapes whose colour is see-through are left out: in a picture they would
// only cloud what stands behind them.
void CollectPictureParts(const PictureRecipe& recipe, const TemplateLoader& load,
                         std::vector<PicturePart>& out);

// An orthographic camera that looks at the parts from the recipe's angles and fits their
// bounds into the cell, with `margin` of the cell's side left free on every side (for the
// outline). Clip space as the game's camera has it (+z away from the eye).
struct PictureView {
    Mat4 viewProjection;
    Vec3 eye;  // far in front of the parts, for the shape pass's near-first order
};
PictureView FramePicture(const std::vector<PicturePart>& parts, const PictureRecipe& recipe,
                         float margin);

}  // namespace platform::render
