#pragma once
#include <map>

#include "platform/store/KeyValueStore.h"

namespace platform {

// Kept in memory only: tests and the sim without --save.
class MemoryStore : public KeyValueStore {
  public:
    std::optional<StoredValue> Read(const std::string& key) const override;
    void Write(const std::string& key, const StoredValue& value) override;
    void DeleteAll() override { values_.clear(); }
    std::vector<StoreEntry> All() const override;
    size_t Count() const override { return values_.size(); }

  private:
    std::map<std::string, StoredValue> values_;
};

}  // namespace platform
