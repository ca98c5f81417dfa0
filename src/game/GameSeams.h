// SPDX-License-Identifier: MIT
#pragma once
// The spine's side of the seams: every lower layer's link to a higher one is installed here
// when the game boots (before its level starts), with the game's own implementation. Test
// fixtures install the same ones through tests/support (or the null ones, for a fixture
// without windows).
void InstallGameSeams();
