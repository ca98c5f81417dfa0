// SPDX-License-Identifier: MIT
#pragma once
// The rules of the crafting queue and the rocket that the running game must never break.
void RegisterCraftingInvariants();
