// SPDX-License-Identifier: MIT
#pragma once
// A game played as a player would, one command at a time: the headless binary runs on a pipe,
// each command is written as the script's next line and the answers are read back, so a test
// can look at the screen before it decides where to tap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class PlaySession {
  public:
    // Starts the sim on `args` (after "--script -"); its standard error goes to `errFile`.
    PlaySession(const std::vector<std::string>& args, std::string errFile)
        : errFile_(std::move(errFile)) {
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--screen")
                screenH_ = std::atof(args[i + 1].substr(args[i + 1].find('x') + 1).c_str());
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, STDERR_FILENO);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]), close(err);
            std::vector<std::string> all{LIFTOFF_SIM_BINARY, "--script", "-"};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(LIFTOFF_SIM_BINARY, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toSim_ = in[1];
        fromSim_ = out[0];
        signal(SIGPIPE, SIG_IGN);  // a sim that stopped on a bad line is seen as end of output
    }
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;
    ~PlaySession() { Finish(); }

    // A command that prints nothing (run, frames, tap, scroll ...).
    void Do(const std::string& line) { Write(line); }
    // A command that prints one JSON line; null when the sim has stopped instead.
    nlohmann::json Ask(const std::string& line) {
        Write(line);
        std::optional<std::string> l = ReadLine();
        if (!l) return nullptr;
        return nlohmann::json::parse(*l, nullptr, false);
    }

    nlohmann::json State() { return Ask("dump state")["state"]; }
    nlohmann::json Guide() { return Ask("dump guide")["guide"]; }
    nlohmann::json Store() { return Ask("dump store")["store"]; }
    nlohmann::json Ui() { return Ask("dump ui")["ui"]; }
    std::string Text(const std::string& path) {
        nlohmann::json j = Ask("text \"" + path + "\"");
        return j.is_object() && j.contains("text") ? j["text"].get<std::string>() : "<none>";
    }
    bool Shown(const std::string& path) {
        nlohmann::json j = Ask("shown \"" + path + "\"");
        return j.is_object() && j.value("shown", false);
    }
    std::vector<std::string> Windows() {
        std::vector<std::string> names;
        const nlohmann::json open = Ask("dump windows")["windows"];
        for (const auto& w : open) names.push_back(w["name"]);
        return names;
    }
    bool WindowOpen(const std::string& name) {
        for (const std::string& w : Windows())
            if (w == name) return true;
        return false;
    }
    // The rule check's verdict, with its violations joined for a failure message.
    std::string CheckFailures() {
        nlohmann::json c = Ask("check")["check"];
        if (!c.is_object()) return "no check answer";
        return c.value("ok", false) ? "" : c["violations"].dump();
    }
    // Runs the game in steps of `step` seconds until `done` holds, at most `limit` seconds of
    // game time; the game seconds it took, or -1 when it never held.
    double RunUntil(const std::function<bool()>& done, double limit, double step = 1) {
        for (double t = 0; t <= limit; t += step) {
            if (done()) return t;
            Do("run " + std::to_string(step));
        }
        return -1;
    }

    // The drawn text items whose text is exactly `text`, top to bottom.
    std::vector<nlohmann::json> TextItems(const std::string& text) {
        std::vector<nlohmann::json> found;
        for (const auto& item : Ui())
            if (item["kind"] == "text" && item["text"] == text) found.push_back(item);
        return found;
    }
    // Presses at the centre of a drawn item, as a finger would. Drawn rectangles count rows
    // from the bottom, presses from the top.
    void TapItem(const nlohmann::json& item) {
        const auto& r = item["rect"];
        Do("tapscreen " + Num(r[0].get<double>() + r[2].get<double>() / 2) + " " +
           Num(screenH_ - r[1].get<double>() - r[3].get<double>() / 2));
    }
    // The mouse wheel over a drawn item.
    void ScrollOver(const nlohmann::json& item, double units) {
        const auto& r = item["rect"];
        Do("scrollscreen " + Num(r[0].get<double>() + r[2].get<double>() / 2) + " " +
           Num(screenH_ - r[1].get<double>() - r[3].get<double>() / 2) + " " + Num(units));
    }
    static std::string Num(double v) { return std::to_string(std::lround(v)); }

    // Ends the script with `quit`; the exit status and standard error.
    int Finish() {
        if (pid_ <= 0) return status_;
        Write("quit");
        close(toSim_);
        while (ReadLine()) {
        }
        close(fromSim_);
        int wstatus = 0;
        waitpid(pid_, &wstatus, 0);
        pid_ = 0;
        status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        return status_;
    }
    std::string Err() const {
        std::ifstream in(errFile_);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Standard error without its info lines: warnings, errors and a stopped script's reason.
    std::string Problems() const {
        std::istringstream in(Err());
        std::string out;
        for (std::string l; std::getline(in, l);)
            if (l.rfind("[info]", 0) != 0) out += l + "\n";
        return out;
    }

  private:
    void Write(const std::string& line) {
        std::string l = line + "\n";
        if (write(toSim_, l.data(), l.size()) < 0) {
        }
    }
    std::optional<std::string> ReadLine() {
        for (;;) {
            size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            char chunk[65536];
            ssize_t n = read(fromSim_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    std::string errFile_;
    double screenH_ = 1920;
    pid_t pid_ = -1;
    int toSim_ = -1, fromSim_ = -1;
    int status_ = -1;
    std::string buffer_;
};
