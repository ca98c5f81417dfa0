// SPDX-License-Identifier: MIT
#include "support/SimPipe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <fstream>

// Drives a child process through two pipes, one to its standard input and one from its standard
// output. Start forks and executes the binary, Send and ReadLine then exchange whole lines with
// it, and Wait closes the input, drains the output and collects the exit status. The destructor
// kills and reaps a child that was not waited for.
SimPipe::~SimPipe() {
    if (pid_ > 0) {
        KillHard();
        Wait();
    }
    CloseFds();
}

// True means only that the fork succeeded: if the binary cannot be executed, the child exits with
// 127 and Wait returns that.
bool SimPipe::Start(const std::string& binary, const std::vector<std::string>& args,
                    const std::string& errFile, ErrFile mode) {
    // A sim that ended while a line was on its way must not end the driver with it.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    std::vector<std::string> words{binary};
    words.insert(words.end(), args.begin(), args.end());
    words.insert(words.end(), {"--script", "-"});
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        const int flags = mode == ErrFile::Append ? O_APPEND : O_TRUNC;
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | flags, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        // A copy of in[1] left open in the child would keep its own input from ever reaching an
        // end.
        for (int fd : {in[0], in[1], out[0], out[1], err})
            if (fd > STDERR_FILENO) close(fd);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    // As long as this process held the write end, ReadLine would never see the end of the output.
    close(out[1]);
    // Only the driver's end of each pipe stays open here; a later child must not inherit them.
    fcntl(in[1], F_SETFD, FD_CLOEXEC);
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    pid_ = child;
    in_ = in[1];
    out_ = out[0];
    buffer_.clear();
    return true;
}

bool SimPipe::Send(const std::string& line) {
    if (in_ < 0) return false;
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// One read can bring several lines or part of one, so buffer_ keeps what follows the newline for
// the next call. Unterminated text at the end of the output is not returned.
bool SimPipe::ReadLine(std::string& line) {
    if (out_ < 0) return false;
    for (;;) {
        if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        char chunk[65536];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

void SimPipe::KillHard() {
    if (pid_ > 0) kill(pid_, SIGKILL);
}

int SimPipe::Wait() {
    if (pid_ <= 0) return -1;
    if (in_ >= 0) {
        close(in_);  // the end of the script: a sim still reading ends in order
        in_ = -1;
    }
    for (std::string rest; ReadLine(rest);) {
    }
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Forgotten once reaped, so that KillHard cannot signal an unrelated process that was given
    // the same number.
    pid_ = -1;
    CloseFds();
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // After KillHard this gives 128 + 9 = 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

void SimPipe::CloseFds() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    in_ = out_ = -1;
}

std::vector<std::string> TailOfFile(const std::string& path, size_t count) {
    std::ifstream in(path);
    std::deque<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
        // Keeps a sliding window: with a count of 2, the lines a, b, c end as b, c.
        if (lines.size() > count) lines.pop_front();
    }
    return {lines.begin(), lines.end()};
}
