// SPDX-License-Identifier: MIT
#include "platform/resources/ComponentRegistry.h"

namespace platform {

// A function-local static is built on first use, so a registration that runs during static
// initialisation still finds a constructed table.
std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Table() {
    static std::map<std::string, Factory> table;
    return table;
}

void ComponentRegistry::Register(const std::string& type, Factory factory) {
    // A name registered twice keeps the later factory.
    Table()[type] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) {
    auto it = Table().find(type);
    if (it == Table().end()) return nullptr;
    return it->second();
}

}  // namespace platform
