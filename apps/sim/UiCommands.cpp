// Commands that work the user interface (tapping controls, reading labels) go here.
#include "SimCommands.h"

void RegisterUiCommands() {}
