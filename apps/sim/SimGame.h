// SPDX-License-Identifier: MIT
#pragma once
// The game the sim runs, and its store, which outlives every boot: the restart wipes the store
// and the game boots again in this process, on the same store, as a relaunched app would.
#include <memory>

#include "SimCommands.h"
#include "platform/store/KeyValueStore.h"

class SimGame {
  public:
    explicit SimGame(const SimOptions& options);
    // The engine lets go of the borrowed store before the store itself goes.
    ~SimGame();
    // False when the store could not be opened (logged): nothing may boot then.
    bool HasStore() const { return store_ != nullptr; }
    void Boot();
    // Between frames and commands: the new boot, when the game asked for one.
    void RebootIfRequested();

  private:
    const SimOptions& options_;
    std::unique_ptr<platform::KeyValueStore> store_;
    bool rebootRequested_ = false;
};
