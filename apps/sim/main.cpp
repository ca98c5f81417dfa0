// Headless front end (minimal for now): boots the game and runs a few seconds.
#include "foundation/boot/GameApp.h"
#include "platform/store/MemoryStore.h"

int main() {
    GameApp::Boot(GameOptions{}, std::make_unique<platform::MemoryStore>());
    for (int i = 0; i < 60; ++i) GameApp::Frame(1.0f / 60.0f);
    GameApp::Quit();
    return 0;
}
