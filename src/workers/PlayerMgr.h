// SPDX-License-Identifier: MIT
#pragma once
// The crew: the roster of worker bodies (this class) and the work scheduler that hands every
// free worker one work per frame (WorkScheduler, driven from here).
//
// The crew is a count, not a list: bodies 0 .. maxNum - 1 always stand in the level and the
// first PlayerNum of them are the crew; pending new friends are the bodies right after it.
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/Send.h"
#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"
#include "workers/StockClaims.h"
#include "workers/WorkScheduler.h"

class PlayerControl;

class PlayerMgr : public Singleton<PlayerMgr> {
  public:
    static constexpr int kAdPlayerBh = 50;
    static constexpr int kBodyColours = 5;

    const std::string NEWFRIENDNUM = "NEWFRIENDNUM";
    const std::string NEWFRIENDNUM_ = "NEWFRIENDNUM";
    int m_NewFriendNum = 0;
    const std::string FName = "Player";
    platform::Handle<platform::GameObject> F;
    int level = 0;
    std::vector<platform::Handle<platform::GameObject>> transPlayer;
    std::vector<platform::Handle<PlayerControl>> playerControls;  // index = worker number
    std::vector<platform::Handle<platform::GameObject>> ADtransPlayer;
    std::vector<platform::Handle<PlayerControl>> ADplayerControls;  // the advert worker
    const std::string PLAYERNUM = "PLAYERNUM";
    const std::string PLAYERNUM_ = "PLAYERNUM";
    int m_PlayerNum = 1;
    const platform::Vec3 InitPos{1.37f, 0, -2.61f};
    int maxNum = 1;
    const std::vector<platform::Vec3> PlayerDisablePos{{3.5f, 0, -6}, {-3.5f, 0, -6}};
    static constexpr float kDoubleSpeedFactor = 2;
    // Speed factor of every worker: 1, or kDoubleSpeedFactor while the double-speed reward runs.
    float InitSpeed = 1;
    std::vector<platform::Color> materialsWhite;  // active body colours 01..05
    std::vector<platform::Color> materialsBlack;  // dimmed body colours 01-1..05-1

    // Storage room given back beyond what trips had claimed (see StockClaims).
    StockClaims claims;

    // The source kind of the fetch handed out last; None when the last search found none.
    GetMatCdt getMatCdt = GetMatCdt::None;
    // The current work kind: fill the storages (None), the crafting queue, or the rocket.
    WorkThings workThings = WorkThings::None;

    int NewFriendNum() const { return m_NewFriendNum; }
    void SetNewFriendNum(int value);
    int PlayerNum() const { return m_PlayerNum; }
    void SetPlayerNum(int value);

    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();
    void LoadData();
    void InitModel();
    void SetTruePlayer(int i);
    void SetFalsePlayer(int i);
    void SetADPlayer();
    static int GetMaterialBh(int bh) { return bh % kBodyColours; }
    void GetNewFriend();

    // Once per frame: hand out work, then handle a tap on the level.
    void OnUpdate() { scheduler_.OnUpdate(); }

    // Every crew body in worker-number order, then the advert worker, takes this speed and
    // saves it.
    void ApplyPlayerSpeed(float speed);
    // One more friend is promised and shown dimmed (the Tower levelled up).
    void AddNewFriend();
    // Wakes the workers waiting at the fire, the site or the rocket.
    void JudegToReGo() { scheduler_.JudegToReGo(); }
    // A tapped dimmed friend joins the crew (both counts saved).
    void DecreaseNewFriend();
    // The invite reward lends the advert worker (true) or ends its stay (false; it leaves once
    // its current work ends).
    void ADFriend(bool active);
    // Up to num members leave on the rocket; answers how many flew.
    int FlyFriend(int num);
    // Back to storage mode; every active worker is planned again in the next frame.
    void AllPlayerToWait() { scheduler_.AllPlayerToWait(); }
    // The bus's AddWork: objs[0] is the new WorkThings.
    void AddOneWork(const MsgArgs& objs) { scheduler_.AddOneWork(objs); }

    // Scheduler steps for one free worker, also used by the works.
    void GoFire(PlayerControl& w) { scheduler_.GoFire(w); }
    void GoInitThing(PlayerControl& w) { scheduler_.GoInitThing(w); }
    void GoCraft(PlayerControl& w) { scheduler_.GoCraft(w); }
    void GoRocket(PlayerControl& w) { scheduler_.GoRocket(w); }

    // The advert worker's time is up and its work ended: what it carries goes back to the
    // counter of `purpose`, every work is reset, and it leaves the level.
    void LeaveLevel(PlayerControl& w, WorkThings purpose);

    // Every body the roster placed: the crew list, then the advert worker.
    std::vector<PlayerControl*> AllBodies() const;
    // The same bodies in the same order, without building a list (the frame's own paths).
    template <class F>
    void ForEachBody(F&& f) const {
        for (const auto& h : playerControls)
            if (h) f(*h.get());
        for (const auto& h : ADplayerControls)
            if (h) f(*h.get());
    }
    // The body colour of worker `bh`; white (active) or black (dimmed). Neutral white when the
    // colours were not loaded.
    platform::Color BodyColour(int bh, bool dimmed) const;

  private:
    PlayerControl* Place(int bh, platform::Vec3 pos, PlayerShowCdt show, bool advert);
    BroadcastCallBack AddWorkCallBack() {
        return BroadcastCallBack::Bind<&PlayerMgr::AddOneWork>(this);
    }
    WorkScheduler scheduler_{*this};
};
