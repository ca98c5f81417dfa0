#include "platform/store/MemoryStore.h"

namespace platform {

std::optional<StoredValue> MemoryStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::Write(const std::string& key, const StoredValue& value) {
    values_[key] = value;
}

std::vector<StoreEntry> MemoryStore::All() const {
    std::vector<StoreEntry> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.push_back({k, v});
    return out;
}

}  // namespace platform
