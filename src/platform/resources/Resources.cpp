// SPDX-License-Identifier: MIT
#include "platform/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Components.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Resource names come from data; they never climb out of the asset folder.
bool SafePath(const std::string& path) {
    // The test for ".." is on whole path parts: "a/../b" is refused, while "a..b/c" passes. A
    // leading slash would make the name absolute, so it is refused too.
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p(path);
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadFile(const std::string& file) {
    // Binary mode keeps the bytes as they are on disk. An empty file gives an empty string; only a
    // file that cannot be opened gives nothing.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void AddConfiguredComponent(GameObject* obj, const nlohmann::json& c) {
    // A type that is not text names no component: the same error line as an unknown one.
    const bool named = c.is_object() && c.contains("type") && c["type"].is_string();
    std::string type = named ? c["type"].get<std::string>() : "";
    std::unique_ptr<Component> comp = ComponentRegistry::Create(type);
    if (!comp) {
        Log::Error("Unknown component type \"" + type + "\" on " + obj->name);
        return;
    }
    try {
        // The component has no owner yet here, so a Configure override must not rely on
        // gameObject(). Fields it set before a throw keep their new values.
        comp->Configure(c);
    } catch (const nlohmann::json::exception& e) {
        // A badly typed authored value: keep the component with its defaults.
        Log::Error("Bad values for component \"" + type + "\" on " + obj->name + ": " + e.what());
    }
    obj->AttachComponent(std::move(comp));
}

}  // namespace

void Resources::SetOverride(const std::string& prefix, const std::string& dir) {
    overrides_[prefix] = dir;
}

std::string Resources::FileFor(const std::string& path, const char* extension) const {
    // The first matching prefix in the map's sorted order wins, so "a/" is taken before "a/b/".
    // The prefix is cut off: with "refdata/" sent to "mods", "refdata/units" and ".json" give
    // "mods/units.json".
    for (const auto& [prefix, dir] : overrides_)
        if (path.rfind(prefix, 0) == 0) return dir + "/" + path.substr(prefix.size()) + extension;
    return root_ + "/" + path + extension;
}

bool Resources::Exists(const std::string& path, const char* extension) const {
    return SafePath(path) && std::filesystem::is_regular_file(FileFor(path, extension));
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!SafePath(path)) return std::nullopt;
    // Texts are not cached; each call reads the file again.
    return ReadFile(FileFor(path, ".txt"));
}

const nlohmann::json* Resources::LoadJson(const std::string& path) {
    if (!SafePath(path)) return nullptr;
    const std::string file = FileFor(path, ".json");
    // The key is the file after overrides, so one name sent to another folder gets an entry of its
    // own. A null entry is a remembered failure: a missing or broken file is not read or logged
    // again until SetRoot clears the cache.
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second.get();
    std::unique_ptr<nlohmann::json> parsed;
    if (auto text = ReadFile(file)) {
        auto j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded())
            Log::Error("Resource is not valid JSON: " + path);
        else
            parsed = std::make_unique<nlohmann::json>(std::move(j));
    }
    // The map owns the document through a unique_ptr, so the pointer handed out stays good while
    // other entries are added. It is taken before the move empties `parsed`.
    const nlohmann::json* raw = parsed.get();
    cache_[file] = std::move(parsed);
    return raw;
}

GameObject* Resources::Instantiate(const nlohmann::json& tmpl, GameObject* parent) {
    Scene& scene = Engine::Get().scene();
    scene.BeginBuild();
    // Null when the template is not a JSON object; EndBuild is then called with null as well.
    GameObject* root = Build(tmpl, parent);
    scene.EndBuild(root);
    return root;
}

// Makes the object first, then its components, then its children by calling itself, so a child may
// name a template too.
GameObject* Resources::Build(const nlohmann::json& node, GameObject* parent) {
    if (!node.is_object()) return nullptr;
    const nlohmann::json* source = &node;
    // A node may stand for another template, with its own name and transform on top.
    if (node.contains("template") && node["template"].is_string()) {
        const nlohmann::json* inner = LoadJson(node["template"].get<std::string>());
        if (inner == nullptr) {
            // The object is still made, from the node's own fields alone.
            Log::Error("Template not found: " + node["template"].get<std::string>());
        } else {
            // One step only: a "template" key inside the referenced template is not followed from
            // here.
            source = inner;
        }
    }
    // The node's key wins by being present, whatever its type. A node with "name": 5 over a named
    // template becomes "GameObject", not the template's name.
    auto pick = [&](const char* key) -> const nlohmann::json* {
        if (node.contains(key)) return &node[key];
        if (source->contains(key)) return &(*source)[key];
        return nullptr;
    };
    Scene& scene = Engine::Get().scene();
    const nlohmann::json* n = pick("name");
    GameObject* obj = scene.CreateObject(
        n != nullptr && n->is_string() ? n->get<std::string>() : "GameObject", parent);
    if (auto* v = pick("position")) obj->localPosition = JsonVec3(*v, {});
    if (auto* v = pick("rotation")) obj->localEulerAngles = JsonVec3(*v, {});
    if (auto* v = pick("scale")) obj->localScale = JsonVec3(*v, Vec3::One());
    if (auto* v = pick("tag"); v != nullptr && v->is_string()) obj->tag = v->get<std::string>();
    if (auto* v = pick("layer"); v != nullptr && v->is_number_integer()) obj->layer = v->get<int>();
    if (auto* v = pick("active"); v != nullptr && v->is_boolean()) obj->SetActive(v->get<bool>());

    // The referenced template's components and children come first, the node's own after.
    std::vector<const nlohmann::json*> layers{source};
    // Without a template, `source` is the node itself, and adding it twice would double its
    // components and children.
    if (source != &node) layers.push_back(&node);
    for (const nlohmann::json* from : layers) {
        auto it = from->find("components");
        if (it == from->end() || !it->is_array()) continue;
        for (const auto& c : *it) AddConfiguredComponent(obj, c);
    }
    // A second pass, so all the components of this object are attached before its first child is
    // built.
    for (const nlohmann::json* from : layers) {
        auto it = from->find("children");
        if (it == from->end() || !it->is_array()) continue;
        for (const auto& ch : *it) Build(ch, obj);
    }
    return obj;
}

}  // namespace platform
