// SPDX-License-Identifier: MIT
#pragma once
// The browser's save: the game's SQLite store, and which frames wrote to it. The page keeps
// the save folder in the browser's IndexedDB only when told to copy it there, so each frame
// that wrote asks for that copy; frames that wrote nothing cost nothing.
#include <memory>

#include "platform/store/KeyValueStore.h"

class SyncedStore : public platform::KeyValueStore {
  public:
    // `onWritten` runs after a frame's commit that held at least one write or wipe.
    SyncedStore(std::unique_ptr<platform::KeyValueStore> inner, void (*onWritten)())
        : inner_(std::move(inner)), onWritten_(onWritten) {}

    std::optional<platform::StoredValue> Read(const std::string& key) const override {
        return inner_->Read(key);
    }
    void Write(const std::string& key, const platform::StoredValue& value) override {
        inner_->Write(key, value);
        wrote_ = true;
    }
    void DeleteAll() override {
        inner_->DeleteAll();
        wrote_ = true;
    }
    std::vector<platform::StoreEntry> All() const override { return inner_->All(); }
    size_t Count() const override { return inner_->Count(); }
    void EndFrame() override {
        inner_->EndFrame();
        if (!wrote_) return;
        wrote_ = false;
        if (onWritten_ != nullptr) onWritten_();
    }

  private:
    std::unique_ptr<platform::KeyValueStore> inner_;
    void (*onWritten_)();
    bool wrote_ = false;
};
