// SPDX-License-Identifier: MIT
#pragma once

// Registers every component type of this subsystem that the templates may name.
void RegisterEconomyComponents();
