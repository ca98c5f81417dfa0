#pragma once
#include <string>

// The main window: counters, advert offers, build and upgrade buttons.
// Its content comes with the windows; until then opening it shows nothing.
class MainWindow {
  public:
    static void OpenThis() {}
    // Filled in with the main window: the toast shows str for 5 seconds.
    static void ShowCon(const std::string& str) { (void)str; }
};
