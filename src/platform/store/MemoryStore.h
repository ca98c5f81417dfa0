// SPDX-License-Identifier: MIT
#pragma once
// The store kept in process memory only: for tests and the headless sim. Nothing outlives it,
// so a frame has nothing to keep at its end (EndFrame stays the default no-op).
#include <map>

#include "platform/store/KeyValueStore.h"

namespace platform {

class MemoryStore final : public KeyValueStore {
  public:
    std::optional<StoredValue> Read(const std::string& key) const override;
    void Write(const std::string& key, const StoredValue& value) override;
    void DeleteAll() override;
    std::vector<StoreEntry> All() const override;
    size_t Count() const override;

  private:
    // std::map orders keys byte-wise, the same order as SqliteStore's ORDER BY key.
    std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace platform
