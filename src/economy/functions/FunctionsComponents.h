// SPDX-License-Identifier: MIT
#pragma once

// Registers every component type of the placed functions that the templates may name.
void RegisterFunctionsComponents();
