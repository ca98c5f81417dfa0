#pragma once
#include <string>
#include <vector>

#include "SimCommands.h"

enum class OptionsOutcome { Run, Help, Version, Error };

// --export FILE / --import FILE: act on the --save file and exit without playing.
struct SaveAction {
    enum class Kind { None, Export, Import } kind = Kind::None;
    std::string file;
};

// Reads the command line (without the program name). On Error, `error` names the option.
OptionsOutcome ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                               SaveAction& action, std::string& error);

// The options, then every registered command.
std::string SimHelpText();
