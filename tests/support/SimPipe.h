// SPDX-License-Identifier: MIT
#pragma once
// The sim binary driven one command at a time through a pipe: a line goes down its standard
// input, its answer (if the command has one) is read back before the next line is written, so
// a driver can choose each step from what the game just said.
#include <sys/types.h>

#include <string>
#include <vector>

class SimPipe {
  public:
    SimPipe() = default;
    SimPipe(const SimPipe&) = delete;
    SimPipe& operator=(const SimPipe&) = delete;
    ~SimPipe();  // a sim still running is killed

    // Where a run's standard error goes: a fresh file, or the end of one kept across runs
    // (a save's runs one after another).
    enum class ErrFile { Truncate, Append };

    // Starts `binary` with `args` and `--script -`; its standard error goes to `errFile`.
    // False when the process could not be started.
    bool Start(const std::string& binary, const std::vector<std::string>& args,
               const std::string& errFile, ErrFile mode = ErrFile::Truncate);

    // One script line; false when the sim no longer reads (it has ended).
    bool Send(const std::string& line);
    // The next line of standard output; false at its end (the sim has ended).
    bool ReadLine(std::string& line);

    // SIGKILL, as the system ends a process: nothing of the sim runs after it.
    void KillHard();
    // Closes the sim's input, reads what it still prints (so a full pipe cannot hold it up)
    // and waits for it to end. The exit status, or 128 + signal for a process ended by a
    // signal; -1 when nothing was running.
    int Wait();
    bool Running() const { return pid_ > 0; }

  private:
    void CloseFds();

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

// The last `count` lines of a text file (fewer when it is shorter).
std::vector<std::string> TailOfFile(const std::string& path, size_t count);
