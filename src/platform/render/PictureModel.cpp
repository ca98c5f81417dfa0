// SPDX-License-Identifier: MIT
#include "platform/render/PictureModel.h"

#include <algorithm>
#include <limits>

#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"

namespace platform::render {
namespace {

// A node and the template it stands for, as the game's build reads them: the node's own
// keys win, the template's components and children come first.
struct NodeLayers {
    // Neither pointer is null once Layers has filled them. A node without a usable template has
    // both pointing at itself, which forEach relies on.
    const nlohmann::json* node = nullptr;
    const nlohmann::json* source = nullptr;

    // Being present is enough to win: a key on the node hides the template's even when its value
    // has the wrong type.
    const nlohmann::json* pick(const char* key) const {
        if (auto it = node->find(key); it != node->end()) return &*it;
        if (auto it = source->find(key); it != source->end()) return &*it;
        return nullptr;
    }
    template <typename F>
    void forEach(const char* key, F&& f) const {
        const nlohmann::json* layers[2] = {source, node};
        // One pass when both layers are the same node; two would collect each of its components
        // and children twice.
        for (int i = 0; i < (source == node ? 1 : 2); ++i) {
            const nlohmann::json* from = layers[i];
            auto it = from->find(key);
            if (it == from->end() || !it->is_array()) continue;
            for (const nlohmann::json& item : *it) f(item);
        }
    }
};

// Falls back to the node alone when the template is missing or not an object. The result only
// borrows the json, so the node and what `load` returned must outlive it.
NodeLayers Layers(const nlohmann::json& node, const TemplateLoader& load) {
    NodeLayers l{&node, &node};
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        if (const nlohmann::json* inner = load(it->get<std::string>());
            inner != nullptr && inner->is_object())
            l.source = inner;
    }
    return l;
}

std::string NameOf(const NodeLayers& l) {
    const nlohmann::json* n = l.pick("name");
    return n != nullptr && n->is_string() ? n->get<std::string>() : std::string();
}

// Scale falls back to one, not zero, since zero would flatten the node and everything below it.
Mat4 LocalMatrix(const NodeLayers& l) {
    Vec3 position, rotation, scale = Vec3::One();
    if (auto* v = l.pick("position")) position = JsonVec3(*v, {});
    if (auto* v = l.pick("rotation")) rotation = JsonVec3(*v, {});
    if (auto* v = l.pick("scale")) scale = JsonVec3(*v, Vec3::One());
    return Mat4::TRS(position, rotation, scale);
}

// Walks the tree depth first, carrying the parent's matrix down and adding one part for each
// opaque Shape. Returning early for a node drops its whole subtree, because its children are
// visited last.
void Collect(const nlohmann::json& node, const Mat4& parent, const PictureRecipe& recipe,
             const TemplateLoader& load, int depth, std::vector<PicturePart>& out) {
    // Templates never nest this deep; a template that names itself would.
    constexpr int kMaxDepth = 32;
    if (!node.is_object() || depth > kMaxDepth) return;
    NodeLayers l = Layers(node, load);
    // The root is exempt from both tests: a picture may show a node that is inactive, or one whose
    // name is also on the skip list.
    if (depth > 0) {
        if (auto* a = l.pick("active"); a != nullptr && a->is_boolean() && !a->get<bool>()) return;
        if (std::find(recipe.skip.begin(), recipe.skip.end(), NameOf(l)) != recipe.skip.end())
            return;
    }
    Mat4 world = parent * LocalMatrix(l);
    l.forEach("components", [&](const nlohmann::json& c) {
        auto type = c.find("type");
        if (type == c.end() || *type != "Shape") return;
        PicturePart part;
        // A missing shape keeps the part's default, a box, and an unknown name gives a box too.
        if (auto it = c.find("shape"); it != c.end() && it->is_string())
            part.kind = ShapeKindFromName(it->get<std::string>()).value_or(ShapeKind::Box);
        if (auto it = c.find("color"); it != c.end()) part.color = JsonColor(*it, part.color);
        if (part.color.a < 1.0f) return;
        Vec3 size = Vec3::One(), offset;
        if (auto it = c.find("size"); it != c.end()) size = JsonVec3(*it, size);
        if (auto it = c.find("offset"); it != c.end()) offset = JsonVec3(*it, offset);
        // Read from the right: the unit solid is sized, then moved, then placed by its node, so
        // size does not stretch the offset. With size 2 and offset 1, the face at 0.5 goes to 1
        // and then to 2; the other order would give 3.
        part.model = world * Mat4::Translation(offset) * Mat4::Scaling(size);
        out.push_back(part);
    });
    l.forEach("children", [&](const nlohmann::json& child) {
        Collect(child, world, recipe, load, depth + 1, out);
    });
}

// The child of `l` named `name`, in the build's order; null when there is none.
const nlohmann::json* ChildNamed(const NodeLayers& l, const std::string& name,
                                 const TemplateLoader& load) {
    const nlohmann::json* found = nullptr;
    l.forEach("children", [&](const nlohmann::json& child) {
        // forEach cannot stop early, so the null test keeps the first match. Names are looked up
        // through Layers, so a child that gets its name from its template is found too.
        if (found == nullptr && child.is_object() && NameOf(Layers(child, load)) == name)
            found = &child;
    });
    return found;
}

}  // namespace

// Resets `out`, picks the starting node, follows the path down, then reads the view. `out.root`
// points into `entry` or into json owned by the loader, so those must stay alive while the recipe
// is used.
bool ReadPictureRecipe(const std::string& name, const nlohmann::json& entry,
                       const TemplateLoader& load, PictureRecipe& out) {
    out = PictureRecipe{};
    if (!entry.is_object()) {
        Log::Error("Picture " + name + ": not an object");
        return false;
    }
    const nlohmann::json* root = nullptr;
    // An inline node wins when an entry has both keys.
    if (auto it = entry.find("node"); it != entry.end() && it->is_object()) {
        root = &*it;
    } else if (auto t = entry.find("template"); t != entry.end() && t->is_string()) {
        root = load(t->get<std::string>());
        if (root == nullptr) {
            Log::Error("Picture " + name + ": template not found: " + t->get<std::string>());
            return false;
        }
    } else {
        Log::Error("Picture " + name + ": names neither a template nor a node");
        return false;
    }
    if (auto p = entry.find("path"); p != entry.end() && p->is_string()) {
        const std::string path = p->get<std::string>();
        size_t start = 0;
        // For "Body/Axe" the first turn takes characters 0 to 3 and sets start to 5, the second
        // takes "Axe" and sets start to 9, past the end. An empty path keeps the root, and a
        // missing child ends the loop with null.
        while (root != nullptr && start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            root = ChildNamed(Layers(*root, load), path.substr(start, end - start), load);
            start = end + 1;
        }
        if (root == nullptr) {
            Log::Error("Picture " + name + ": no child at " + path);
            return false;
        }
    }
    out.root = root;
    if (auto s = entry.find("skip"); s != entry.end() && s->is_array())
        for (const nlohmann::json& n : *s)
            if (n.is_string()) out.skip.push_back(n.get<std::string>());
    if (auto v = entry.find("yaw"); v != entry.end()) out.yaw = JsonFloat(*v, out.yaw);
    if (auto v = entry.find("pitch"); v != entry.end()) out.pitch = JsonFloat(*v, out.pitch);
    if (auto v = entry.find("roll"); v != entry.end()) out.roll = JsonFloat(*v, out.roll);
    return true;
}

void CollectPictureParts(const PictureRecipe& recipe, const TemplateLoader& load,
                         std::vector<PicturePart>& out) {
    out.clear();
    if (recipe.root == nullptr) return;
    // The root's place on the island does not matter to its picture, its turn and size do.
    NodeLayers l = Layers(*recipe.root, load);
    Vec3 position;
    if (auto* v = l.pick("position")) position = JsonVec3(*v, {});
    // Passing the root's negated position as the parent matrix cancels it: a root at (3, 0, 2) is
    // first shifted by (-3, 0, -2). Its children keep their places relative to it.
    Collect(*recipe.root, Mat4::Translation(position * -1.0f), recipe, load, 0, out);
}

PictureView FramePicture(const std::vector<PicturePart>& parts, const PictureRecipe& recipe,
                         float margin) {
    // Undoes the camera's turn first, then rolls the result in the picture's plane, so roll does
    // not change which side is seen.
    Mat4 toView = Mat4::RotationEuler({0, 0, recipe.roll}) *
                  Mat4::RotationEuler({recipe.pitch, recipe.yaw, 0}).InverseAffine();
    constexpr float kBig = std::numeric_limits<float>::max();
    Vec3 lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};
    for (const PicturePart& p : parts) {
        Mat4 m = toView * p.model;
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the index picks one axis's side: corner 5, binary 101, is (0.5, -0.5,
            // 0.5). These are the corners of the unit cube around the solid.
            Vec3 c{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
            Vec3 v = m.TransformPoint(c);
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
    }
    // With no parts the limits still hold their extreme starting values, which would spoil the
    // sums below.
    if (parts.empty()) lo = hi = Vec3{};
    Vec3 centre = (lo + hi) * 0.5f;
    // The larger of width and height sets a square view, so nothing is stretched, and the small
    // floor avoids dividing by zero. With margin 0.06, an extent of 1.76 gives 1.76 / 0.88 = 2,
    // leaving 0.12 free at each end.
    float side = std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f}) /
                 std::max(0.1f, 1.0f - 2.0f * std::clamp(margin, 0.0f, 0.45f));
    // The extra unit on each side keeps the depth range above zero even for a flat picture.
    float nearZ = lo.z - 1.0f, farZ = hi.z + 1.0f;
    Mat4 projection;
    projection.m[0] = 2.0f / side;
    projection.m[5] = 2.0f / side;
    // Together with m[14] this sends nearZ to -1 and farZ to 1: for a range of -2 to 2 the factor
    // is 0.5 and the shift 0.
    projection.m[10] = 2.0f / (farZ - nearZ);
    projection.m[12] = -centre.x * 2.0f / side;
    projection.m[13] = -centre.y * 2.0f / side;
    projection.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    PictureView view;
    view.viewProjection = projection * toView;
    // Placed in view space, straight in front of the centre, then turned back into the picture's
    // space where the parts' matrices live. It has no part in viewProjection, so moving it does
    // not change the framing.
    view.eye = toView.InverseAffine().TransformPoint({centre.x, centre.y, nearZ - 100.0f});
    return view;
}

}  // namespace platform::render
