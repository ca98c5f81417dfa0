// Commands that inspect or set the game's state (stock, levels, workers) go here.
#include "SimCommands.h"

void RegisterStateCommands() {}
