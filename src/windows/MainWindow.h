#pragma once

// The main window: counters, advert offers, build and upgrade buttons.
// Its content comes with the windows; until then opening it shows nothing.
class MainWindow {
  public:
    static void OpenThis() {}
};
