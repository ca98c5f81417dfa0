// SPDX-License-Identifier: MIT
#include "platform/store/MemoryStore.h"

namespace platform {

// Entries sit in a sorted map, so All gets its order by key from plain iteration, and values are
// made storable on writing, not on reading.
std::optional<StoredValue> MemoryStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::Write(const std::string& key, const StoredValue& value) {
    // Replaces value and type together: after a string overwrites an int, GetInt answers its
    // default.
    values_.insert_or_assign(key, StorableValue(key, value));
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

std::vector<StoreEntry> MemoryStore::All() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

size_t MemoryStore::Count() const {
    return values_.size();
}

}  // namespace platform
