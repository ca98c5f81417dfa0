// SPDX-License-Identifier: MIT
#pragma once
// A fresh process state for each test: engine, singletons and log history.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of `dt` seconds until `seconds` have passed.
    static void RunSeconds(float seconds, float dt = 1.0f / 60.0f);
    static void RunFrames(int frames, float dt = 1.0f / 60.0f);
    // Log lines of one level, in order.
    static std::vector<std::string> Lines(platform::LogLevel level);
    static bool Logged(platform::LogLevel level, const std::string& text);
    static std::string FixturePath(const std::string& name);
    // One of the prepared saves under examples/ (e.g. "late-game.db"), its values copied into
    // memory: the test plays on them without touching the tracked file.
    static std::unique_ptr<platform::MemoryStore> ExampleInMemory(const std::string& name);
};

// Drops every singleton and the engine, clears the log and installs the game's seams again.
void ResetProcessState();
// The seams a fixture runs with: the game's own, as the spine installs them at level start
// (a test may then install a recording or null one in their place).
void InstallTestSeams();
// Every seam's null implementation: a lower layer on its own, nothing above it answering.
void InstallNullSeams();
