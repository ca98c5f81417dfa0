// SPDX-License-Identifier: MIT
#pragma once
// Rules the running game must never break, each owned by the subsystem whose state it reads.
// Subsystems add their rules once, at registration; the sim's `check` evaluates them all.
#include <functional>
#include <string>
#include <vector>

class Invariants {
  public:
    // A rule appends one human-readable line per violation it finds, and nothing when sound.
    using Rule = std::function<void(std::vector<std::string>& violations)>;

    // Adding a rule under a name already known replaces it, so registering twice is harmless.
    static void Add(const std::string& name, Rule rule);
    // Every rule in the order added; each violation line is prefixed with its rule's name.
    static std::vector<std::string> Evaluate();
    static std::vector<std::string> Names();

  private:
    struct Entry {
        std::string name;
        Rule rule;
    };
    static std::vector<Entry>& Entries();
};
