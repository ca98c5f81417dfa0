// SPDX-License-Identifier: MIT
#pragma once
// The world's rules for the sim's `check`: what the treasure chest holds stays within what the
// last drop put in.
void RegisterWorldInvariants();
