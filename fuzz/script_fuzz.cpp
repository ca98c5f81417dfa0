// SPDX-License-Identifier: MIT
// The sim's script reader on arbitrary text: every line is split into words and every word
// read as the numbers commands take; a line is refused with a reason or split, never a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Script.h"
#include "SimCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, error;
    std::vector<std::string> words;
    while (std::getline(in, line)) {
        words.clear();
        error.clear();
        if (!SplitScriptLine(line, words, error)) {
            if (error.empty()) __builtin_trap();  // a refusal always says why
            continue;
        }
        for (const auto& w : words) {
            double number = 0;
            int64_t whole = 0;
            ParseNumberArg(w, number);
            ParseIntArg(w, whole);
            FindSimCommand(w);
        }
    }
    return 0;
}
