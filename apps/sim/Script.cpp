// SPDX-License-Identifier: MIT
#include "Script.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Reads a script one line at a time and runs each line as a command. RunScript takes a line of
// bounded length, splits it into words, looks up the first word and passes the others as
// arguments. A line that is too long, cannot be split, names no command or whose command fails is
// reported on standard error and ends the run with status 2. The end of the stream or a requested
// quit gives 0.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Inside quotes \" is a quote and \\ a backslash; any other backslash stays as written, so
// Windows-style paths need no doubling.
size_t ReadQuoted(const std::string& line, size_t i, std::string& word, bool& closed) {
    closed = false;
    // `i` comes in on the opening quote, so the loop first steps past it. The index returned is
    // just after the closing quote, or the line's end with `closed` still false.
    for (++i; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            closed = true;
            return i + 1;
        }
        // Consuming the second character here keeps an escaped quote from ending the word. "a\"b"
        // gives a"b and "C:\new" keeps its backslash, but a quoted word that ends in a backslash
        // needs that one doubled, or it would escape the closing quote.
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
            c = line[++i];
        word += c;
    }
    return i;
}

void ReportBadLine(const std::string& sourceName, int lineNumber, const std::string& line,
                   const std::string& reason) {
    std::fprintf(stderr, "liftoff-sim: %s line %d: %s\n    %d | %s\n", sourceName.c_str(),
                 lineNumber, reason.c_str(), lineNumber, line.c_str());
}

}  // namespace

bool OpenScriptFile(const std::string& path, std::ifstream& file, std::string& error) {
    std::error_code ec;
    // With `ec` a failed lookup answers false instead of throwing, so a missing path goes on to
    // the open below and is reported there.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a script file";
        return false;
    }
    file.open(path);
    if (!file) {
        error = "cannot be read";
        return false;
    }
    return true;
}

bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word would begin, so a # inside a word is kept: a#b is one word.
        if (line[i] == '#') break;
        std::string word;
        // A word runs to the next space outside quotes; quoted pieces join their neighbours.
        while (i < line.size() && !IsSpace(line[i])) {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            bool closed = false;
            i = ReadQuoted(line, i, word, closed);
            if (!closed) {
                error = "the quote is not closed";
                return false;
            }
        }
        // Reached for "" too, so an empty pair of quotes counts as an empty argument. The pieces
        // ab"c d"e arrive here as the one word abc de.
        words.push_back(std::move(word));
    }
    return true;
}

ScriptLine ReadScriptLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    // Bytes are taken straight from the buffer, which does not update the stream's state. That is
    // why the end has to be marked by hand below, so that the next call returns End.
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) return ScriptLine::End;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a line end still counts as a line.
            return line.empty() ? ScriptLine::End : ScriptLine::Read;
        }
        if (c == '\n') return ScriptLine::Read;
        // Tested after the line end, so a line of exactly `limit` bytes passes. With a limit of 3,
        // "abc" and its line end are read, while "abcd" is TooLong.
        if (line.size() >= limit) return ScriptLine::TooLong;
        line += static_cast<char>(c);
    }
}

int RunScript(SimContext& ctx, std::istream& in, const std::string& sourceName) {
    std::string line;
    int lineNumber = 0;
    while (!ctx.quitRequested()) {
        const ScriptLine read = ReadScriptLine(in, line);
        if (read == ScriptLine::End) break;
        // Counted before any other check, so blank and comment lines keep the reported numbers in
        // step with the file.
        ++lineNumber;
        if (read == ScriptLine::TooLong) {
            // Only the start of it is shown: the rest may be anything, NULs included.
            std::string start;
            for (char c : line.substr(0, 40))
                start += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
            ReportBadLine(sourceName, lineNumber, start + "...",
                          "the line is longer than " + std::to_string(kMaxScriptLine) + " bytes");
            return 2;
        }
        // Files with CRLF line ends leave a \r here; dropping it keeps it out of the line shown in
        // an error.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string error;
        if (!SplitScriptLine(line, words, error)) {
            ReportBadLine(sourceName, lineNumber, line, error);
            return 2;
        }
        if (words.empty()) continue;
        const SimCommand* command = FindSimCommand(words.front());
        if (command == nullptr) {
            ReportBadLine(sourceName, lineNumber, line,
                          "unknown command \"" + words.front() + "\" (see --help)");
            return 2;
        }
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (!command->run(ctx, args, error)) {
            ReportBadLine(sourceName, lineNumber, line, error + " (usage: " + command->usage + ")");
            return 2;
        }
        // Commands that advance the game have already done this after every frame; this call
        // covers those that run no frame.
        ctx.BetweenSteps();
    }
    return 0;
}
