// SPDX-License-Identifier: MIT
#pragma once
// Component types by name, so templates (data) can put game behaviours on objects.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace platform {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& type, Factory factory);
    template <class T>
    static void Register(const std::string& type) {
        Register(type, [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> Create(const std::string& type);

  private:
    static std::map<std::string, Factory>& Table();
};

}  // namespace platform
