// SPDX-License-Identifier: MIT
#pragma once
// The level booted as a fresh install plays it, a crew that writes down what it was asked,
// a listener for the messages a craft sends, and restarts that keep the store.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "crafting/CraftingControl.h"
#include "crafting/TaskMgr.h"
#include "economy/BuildData.h"
#include "economy/BuildMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/Send.h"
#include "game/GameApp.h"
#include "game/GameCrewLink.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"
#include "world/BackgroundMgr.h"
#include "world/RocketControl.h"

// One shared diary: the crew's calls and the bus messages, in the order they happened.
struct Diary {
    std::vector<std::string> entries;
    void Note(std::string what) { entries.push_back(std::move(what)); }
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (const auto& e : entries) n += e == what ? 1 : 0;
        return n;
    }
    // Index of the first entry, or -1.
    int IndexOf(const std::string& what) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == what) return static_cast<int>(i);
        return -1;
    }
};

// A crew of `enabled` shown workers, `ready` of them waiting at the site, `members` in all;
// the roster's wake-up and speed go on to the game's link.
class RecordingCrew : public GameCrewLink {
  public:
    explicit RecordingCrew(Diary& diary) : diary_(diary) {}
    int enabled = 0, ready = 0, members = 1;
    int flyLimit = 1 << 30;  // how many the roster lets fly
    WorkThings work = WorkThings::None;
    std::vector<int> flyAsked;
    std::vector<std::string> toasts;
    platform::Vec3 facedSite;

    int EnabledWorkers() const override { return enabled; }
    int ReadyWorkers() const override { return ready; }
    void BeginCraft(platform::Vec3 site) override {
        facedSite = site;
        ready = 0;
        diary_.Note("BeginCraft");
    }
    void TriggerCraft() override { diary_.Note("TriggerCraft"); }
    int PlayerNum() const override { return members; }
    int FlyFriend(int num) override {
        flyAsked.push_back(num);
        const int flew = std::min({num, members, flyLimit});
        members -= flew;
        diary_.Note("FlyFriend");
        return flew;
    }
    void AllPlayerToWait() override {
        diary_.Note("AllPlayerToWait");
        work = WorkThings::None;
    }
    WorkThings workThings() const override { return work; }
    void ShowCon(const std::string& text) override {
        toasts.push_back(text);
        diary_.Note("ShowCon");
    }
    void OpenGameOver() override { diary_.Note("OpenGameOver"); }

  private:
    Diary& diary_;
};

// Writes the messages a craft and the rocket send into the diary: "Tip:<state>",
// "AddWork:<kind>", "BuildDataUp:<function>".
class BusDiary {
  public:
    explicit BusDiary(Diary& diary) : diary_(diary) {}
    ~BusDiary() {
        if (!Send::HasInstance()) return;
        Send::UnregisterMsg(SendType::ChangeBuildTipState, Bind<&BusDiary::OnTip>());
        Send::UnregisterMsg(SendType::AddWork, Bind<&BusDiary::OnWork>());
        Send::UnregisterMsg(SendType::BuildDataUp, Bind<&BusDiary::OnUp>());
    }
    void Listen() {
        Send::RegisterMsg(SendType::ChangeBuildTipState, Bind<&BusDiary::OnTip>());
        Send::RegisterMsg(SendType::AddWork, Bind<&BusDiary::OnWork>());
        Send::RegisterMsg(SendType::BuildDataUp, Bind<&BusDiary::OnUp>());
    }
    void OnTip(const MsgArgs& a) {
        diary_.Note("Tip:" + EnumName(std::any_cast<BuildTipState>(a[0])));
    }
    void OnWork(const MsgArgs& a) {
        diary_.Note("AddWork:" + EnumName(std::any_cast<WorkThings>(a[0])));
    }
    void OnUp(const MsgArgs& a) {
        diary_.Note("BuildDataUp:" +
                    EnumName(static_cast<FunctionCdt>(std::any_cast<int32_t>(a[0]))));
    }

  private:
    template <auto M>
    BroadcastCallBack Bind() {
        return BroadcastCallBack::Bind<M>(this);
    }
    Diary& diary_;
};

class CraftingTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot(std::make_unique<platform::MemoryStore>());
    }
    void TearDown() override {
        bus_.reset();
        GameTest::TearDown();
    }

    void Boot(std::unique_ptr<platform::KeyValueStore> store) {
        bus_.reset();
        GameApp::Boot(GameOptions{}, std::move(store));
        auto crew = std::make_unique<RecordingCrew>(diary);
        crew_ = crew.get();
        crew_->members = members_;
        crew_->work = workAtBoot;
        TaskMgr::Instance().SetCrew(std::move(crew));
        bus_ = std::make_unique<BusDiary>(diary);
        bus_->Listen();
        RunFrames(1);
    }
    // The process ends and starts again on the saved values; the crew keeps its members.
    // Without `orderly` it is killed.
    void Restart(bool orderly) {
        members_ = crew_->members;
        bus_.reset();
        if (orderly) GameApp::Quit();
        auto kept = std::make_unique<platform::MemoryStore>();
        for (const auto& e : Store().All()) kept->Write(e.key, e.value);
        ResetProcessState();
        diary.entries.clear();
        Boot(std::move(kept));
    }

    static platform::KeyValueStore& Store() { return platform::Engine::Get().store(); }
    static TaskMgr& task() { return TaskMgr::Instance(); }
    static CraftingControl& panel() { return *TaskMgr::Instance().Control(); }
    static FunctionView& view(FunctionCdt f) { return *FunctionMgr::Instance().GetView(f); }
    static BuildData& data(FunctionCdt f) { return *BuildMgr::Instance().GetBuildData(f); }
    static RocketControl& rocket() { return *BackgroundMgr::Instance().rocketControl; }
    RecordingCrew& crew() { return *crew_; }

    // What the craft-and-build window does with its chosen entry.
    static void ChooseCraft(FunctionCdt f) {
        task().ChangeData(data(f).GetMaterialList());
        panel().OnStart(ToInt(f));
        view(f).ChangeState(data(f).BuildLv() == 0 ? FunctionState::Lock : FunctionState::Upgrade);
    }
    // Every unit of the recipe handed out and delivered.
    static void DeliverAll() {
        const PickCdt kinds[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Ore};
        for (int k = 1; k <= 3; ++k) {
            const int n = task().List(k).remaining;
            if (n <= 0) continue;
            task().UseMatToDecrease(kinds[k - 1], n);
            task().DecreaseMatNum(kinds[k - 1], n);
        }
    }
    // Frames of `dt` until `done` holds, at most `limit` frames; answers the frames run.
    template <class F>
    static int RunUntil(F done, int limit, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            platform::Engine::Get().Frame(dt);
        }
        return done() ? limit : -1;
    }

    Diary diary;
    // What the scheduler is busy with when the level starts (after the next restart).
    WorkThings workAtBoot = WorkThings::None;

  private:
    RecordingCrew* crew_ = nullptr;
    std::unique_ptr<BusDiary> bus_;
    int members_ = 1;
};
