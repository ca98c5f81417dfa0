#pragma once
#include <string>
#include <vector>

#include "SimCommands.h"

enum class OptionsOutcome { Run, Help, Version, Error };

// Reads the command line (without the program name). On Error, `error` names the option.
OptionsOutcome ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                               std::string& error);

// The options, then every registered command.
std::string SimHelpText();
