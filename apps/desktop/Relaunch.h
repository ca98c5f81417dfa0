// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// The advert fill of --ads, and analytics appended to the state folder with the time of day.
void StartAdverts(const std::string& ads, const std::string& savePath);

// Replaces this process with a fresh copy of its own executable and arguments (no shell).
// Returns only when that failed: the error is logged and the exit status is 1; the store is
// already wiped, so the next start begins fresh.
int RelaunchSelf(char** argv);
