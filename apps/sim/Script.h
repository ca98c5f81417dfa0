#pragma once
// Script files: one command per line, words separated by white space, "..." for a word with
// spaces, # to the end of the line is a comment.
#include <istream>
#include <string>
#include <vector>

#include "SimCommands.h"

// Splits one line into words. False, with the reason in `error`, for an unclosed quote.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error);

// Runs the script until its end or a quit. Returns the exit status: 0, or 2 after printing
// the bad line's number and reason on standard error.
int RunScript(SimContext& ctx, std::istream& in, const std::string& sourceName);
