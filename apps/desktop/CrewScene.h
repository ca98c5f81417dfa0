// SPDX-License-Identifier: MIT
#pragma once
// --crew-scene: a few workers placed on the real island in the states a player meets (walking
// with a full bag, chopping with the ring at 45 %, bending to pick up, hammering, a dimmed
// friend with its sign and face, a recruit smiling) and the chest showing its counts, so the
// crew's look can be checked without playing to that point.

// Places them; call once the level has started (its camera and chest exist).
void BuildCrewScene();
// Turns their floating parts to the camera, as the game does for its own workers.
void UpdateCrewScene();
