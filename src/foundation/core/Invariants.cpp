// SPDX-License-Identifier: MIT
#include "foundation/core/Invariants.h"

// Keeps named rules in one shared list and runs them on request. The list is a function-local
// static, built on first use, so a rule can be added even during static initialisation.
std::vector<Invariants::Entry>& Invariants::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void Invariants::Add(const std::string& name, Rule rule) {
    for (auto& e : Entries()) {
        if (e.name == name) {
            // The replaced rule keeps its old place in the order.
            e.rule = std::move(rule);
            return;
        }
    }
    Entries().push_back({name, std::move(rule)});
}

std::vector<std::string> Invariants::Evaluate() {
    std::vector<std::string> all;
    for (const auto& e : Entries()) {
        std::vector<std::string> found;
        // Calling an empty std::function would throw, so a rule without a body is passed over,
        // though Names still lists it.
        if (e.rule) e.rule(found);
        for (auto& line : found) all.push_back(e.name + ": " + line);
    }
    return all;
}

std::vector<std::string> Invariants::Names() {
    std::vector<std::string> names;
    for (const auto& e : Entries()) names.push_back(e.name);
    return names;
}
