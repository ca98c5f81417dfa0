#include "crafting/CrewLink.h"

#include "foundation/core/LocalSave.h"
#include "windows/GameOverWindow.h"
#include "windows/MainWindow.h"
#include "workers/PlayerMgr.h"

// The roster does not list its bodies yet: there is no enabled worker, so the rule "every
// enabled worker is waiting" holds and a craft starts as soon as anyone asks.
int CrewLink::EnabledWorkers() const {
    return 0;
}

int CrewLink::ReadyWorkers() const {
    return 0;
}

void CrewLink::BeginCraft(platform::Vec3 site) {
    (void)site;
}

void CrewLink::TriggerCraft() {}

// The roster saves its member count at every change; read it the way the roster does until
// the roster answers the question itself.
int CrewLink::PlayerNum() const {
    return LocalSave::GetInt("PLAYERNUM", 1);
}

int CrewLink::FlyFriend(int num) {
    return PlayerMgr::Instance().FlyFriend(num);
}

void CrewLink::AllPlayerToWait() {
    PlayerMgr::Instance().AllPlayerToWait();
}

WorkThings CrewLink::workThings() const {
    return PlayerMgr::Instance().workThings;
}

void CrewLink::ShowCon(const std::string& text) {
    MainWindow::ShowCon(text);
}

void CrewLink::OpenGameOver() {
    GameOverWindow::OpenThis();
}
