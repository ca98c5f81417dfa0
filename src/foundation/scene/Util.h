// SPDX-License-Identifier: MIT
#pragma once
// Finding controls by path and filling them.
#include <string>
#include <type_traits>

#include "platform/scene/GameObject.h"

namespace platform {
class Text;
class Image;
}  // namespace platform

class Util {
  public:
    // The component T of the descendant at `path` ("a/b"); the object itself when T is
    // GameObject. Null, silently, when the path or the component is missing.
    template <class T>
    static T* GetChildControl(const platform::GameObject* obj, const std::string& path) {
        if (obj == nullptr) return nullptr;
        platform::GameObject* child = obj->Find(path);
        if (child == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, platform::GameObject>)
            return child;
        else
            return child->GetComponent<T>();
    }

    template <class T>
    static T* AddMissingComponent(platform::GameObject* obj) {
        if (T* c = obj->GetComponent<T>()) return c;
        return obj->AddComponent<T>();
    }

    static void SetText(platform::Text* label, const std::string& text);
    static void SetSprite(platform::Image* image, const std::string& spriteName,
                          const std::string& atlasName, bool setNative);
};
