// SPDX-License-Identifier: MIT
#pragma once
// A private X server for the desktop tests, on a display it picks itself (-displayfd), so
// parallel runs and an already running X server do not collide. Stopped with the object.
#include <sys/types.h>

#include <string>

class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    // Starts Xvfb with one 1080 x 1920 screen; false with `error` set when it does not start.
    bool Start(std::string& error);
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Whether `program` is an executable in one of PATH's folders.
bool OnPath(const std::string& program);
