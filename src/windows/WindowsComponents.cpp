#include "windows/WindowsComponents.h"

#include "windows/AdWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/MainWindow.h"

void RegisterWindowsComponents() {
    RegisterWindow<MainWindow>();
    RegisterWindow<GameOverWindow>();
    RegisterWindow<CopyWindow>();
    RegisterWindow<AdWindow>();
}
