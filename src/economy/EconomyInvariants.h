// SPDX-License-Identifier: MIT
#pragma once
// The economy's rule for the sim's `check`: no material's stock below 0. (The room rule lives
// with the workers, whose given-back claims it allows for.)
void RegisterEconomyInvariants();
