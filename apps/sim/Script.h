// SPDX-License-Identifier: MIT
#pragma once
// Script files: one command per line, words separated by white space, "..." for a word with
// spaces, # to the end of the line is a comment.
#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "SimCommands.h"

// Opens a script file. False, with the reason in `error`, for a folder or a file that cannot
// be read (a folder opens like a file but reads as nothing, which would end the run quietly).
bool OpenScriptFile(const std::string& path, std::ifstream& file, std::string& error);

// Splits one line into words. False, with the reason in `error`, for an unclosed quote.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error);

// The longest script line, in bytes without its end: a longer one is an error, so a stream
// without line ends (--script /dev/zero) stops at once instead of filling the memory.
inline constexpr size_t kMaxScriptLine = 64 * 1024;

enum class ScriptLine { Read, End, TooLong };
// Reads one line, without its "\n", of at most `limit` bytes. TooLong once `limit` bytes
// have come without a line end (the rest of the stream is left unread).
ScriptLine ReadScriptLine(std::istream& in, std::string& line, size_t limit = kMaxScriptLine);

// Runs the script until its end or a quit. Returns the exit status: 0, or 2 after printing
// the bad line's number and reason on standard error.
int RunScript(SimContext& ctx, std::istream& in, const std::string& sourceName);
