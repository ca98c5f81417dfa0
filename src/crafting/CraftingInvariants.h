// SPDX-License-Identifier: MIT
#pragma once
// The rules of the crafting queue and the rocket that the running game must never break (the
// crew's hold on what the queue handed out is a rule of the workers', WorkersInvariants).
void RegisterCraftingInvariants();
