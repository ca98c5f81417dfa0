// SPDX-License-Identifier: MIT
#pragma once
#include "SimCommands.h"

// After every boot: the advert fill of --ads, and analytics beside the save (in memory only
// without --save), without the wall-clock field so that runs stay byte-identical.
void ConfigureSimAdverts(const SimOptions& options);
