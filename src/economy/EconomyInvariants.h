#pragma once
// The economy's rules for the sim's `check`: no material's stock below 0, no material's
// unclaimed room above its capacity.
void RegisterEconomyInvariants();
