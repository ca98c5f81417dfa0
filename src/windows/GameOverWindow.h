#pragma once

// The game-over dialog: every member has escaped; its button restarts the game.
class GameOverWindow {
  public:
    // Filled in with the game-over window.
    static void OpenThis() {}
};
