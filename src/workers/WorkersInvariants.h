// SPDX-License-Identifier: MIT
#pragma once
// The rules the crew must never break, added to the game's invariant registry for the sim's
// check. Each rule and its exact formula is written down in docs/architecture.md.
void RegisterWorkersInvariants();
