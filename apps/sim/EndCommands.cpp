// SPDX-License-Identifier: MIT
// The end of the game from a script: the game-over dialog, as the last launch opens it.
#include "SimCommands.h"
#include "windows/GameOverWindow.h"

void RegisterEndCommands() {
    RegisterSimCommand("gameover",
                       "gameover - open the game-over dialog, as when the last member has flown",
                       [](SimContext&, const std::vector<std::string>& args, std::string& error) {
                           if (!NoArgs(args, error)) return false;
                           GameOverWindow::OpenThis();
                           return true;
                       });
}
