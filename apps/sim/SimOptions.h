// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "SimCommands.h"

// --export FILE / --import FILE: act on the --save file and exit without playing.
struct SaveAction {
    enum class Kind { None, Export, Import } kind = Kind::None;
    std::string file;
};

// Reads the command line (without the program name). Answers the exit status when the sim
// should stop at once: 0 after --help or --version, 2 after a bad option (its line printed).
std::optional<int> ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                                   SaveAction& action);

// One error line in the sim's command-line form (the option, what is wrong, the --help hint);
// answers the exit status 2.
int FailSimOption(const std::string& message);
