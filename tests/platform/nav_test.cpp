// SPDX-License-Identifier: MIT
// Walking on the navigation mesh: around footprints, stopping and resuming, destinations off
// the ground, arrival inside the fixed step, and the same steps giving the same paths.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/Navigation.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// Drives walkers over small meshes one fixed step at a time and checks their paths, stops,
// arrivals and error lines. A test puts ground and obstacles into the scene, builds the mesh from
// them, then adds a walker, gives it a destination and runs frames. Obstacles have to be in place
// before BuildFromScene, because the mesh takes the scene as it is at that moment. Walks are cut
// off at a number of steps worked out from length and speed, so a walker that does not arrive
// fails its test instead of hanging it. The last test compares a hash of positions with a recorded
// value.
constexpr float kStep = Time::kFixedDeltaTime;

// Watches its object in the physics callback: what behaviours see at each fixed step.
struct StepWatch : Component {
    // One entry per physics step, oldest first, so it can be compared index by index with the
    // positions read after each frame.
    std::vector<Vec3> seen;
    void FixedUpdate() override { seen.push_back(gameObject()->position()); }
};

class NavTest : public GameTest {
  protected:
    static Scene& scene() { return Engine::Get().scene(); }
    static Navigation& nav() { return Engine::Get().navigation(); }

    // A flat square of ground, `half` metres each way from the origin, as a template has it.
    static GameObject* Ground(float half = 3.0f) {
        GameObject* g = scene().CreateObject("ground");
        // The size is the full side, hence the doubling: the default of 3 gives a square of 6 by
        // 6, from -3 to 3 on both axes.
        g->AddComponent<NavSurface>()->Configure({{"size", {2 * half, 2 * half}}});
        return g;
    }
    static GameObject* Obstacle(const std::string& name, Vec3 at, const nlohmann::json& values,
                                float yaw = 0) {
        GameObject* o = scene().CreateObject(name);
        // The object has no parent, so its local position is its place in the world. Position and
        // yaw are set before a test builds the mesh.
        o->localPosition = at;
        o->localEulerAngles = {0, yaw, 0};
        o->AddComponent<NavObstacle>()->Configure(values);
        return o;
    }
    static NavAgent* Walker(const std::string& name, Vec3 at, float speed = 1.0f) {
        GameObject* w = scene().CreateObject(name);
        w->localPosition = at;
        NavAgent* agent = w->AddComponent<NavAgent>();
        // The clearance checks below count on this radius of 0.03.
        agent->Configure({{"radius", 0.03}});
        agent->SetSpeed(speed);
        return agent;
    }
    // Fixed steps until the agent stops walking; the number taken, or -1 past `limit`.
    static int WalkUntilDone(NavAgent* agent, int limit) {
        // The agent is asked after each frame, so the smallest answer is 1, for a walk that ended
        // in the first step. Callers test for more than 0, which the -1 of a walk out of time
        // fails.
        for (int i = 1; i <= limit; ++i) {
            Engine::Get().Frame(kStep);
            if (!agent->IsMoving()) return i;
        }
        return -1;
    }
    // Leaves height out, so a difference between the mesh's height and the object's does not
    // count.
    static float Distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Steps a walk takes at `speed` along `length` metres, with room for the path's first
    // request and rounding.
    static int StepBound(float length, float speed) {
        // For 4 m at 1 m/s and steps of 0.02 this gives 200 strides plus 10, so 210.
        return static_cast<int>(std::ceil(length / (speed * kStep))) + 10;
    }
};

// --- around obstacles ---------------------------------------------------------------------

struct AroundCase {
    const char* name;
    nlohmann::json footprint;
    float yaw;
    float clearance;  // distance from the pivot every step must keep (footprint + radius)
};

TEST_F(NavTest, WalksRoundEveryKindOfFootprintWithoutEnteringIt) {
    const AroundCase cases[] = {
        {"a disc", {{"radius", 0.5}}, 0, 0.5f},
        {"a box", {{"size", {0.6, 1.6}}}, 0, 0.3f},
        {"a turned box", {{"size", {0.4, 1.6}}}, 30, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty scene, or the block of the case before would stand in
        // this mesh too.
        Engine::Reset();
        Ground();
        GameObject* block = Obstacle("block", {0, 0, 0}, c.footprint, c.yaw);
        ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
        NavAgent* walker = Walker("walker", {-2, 0, 0.05f});
        // Start and goal lie 0.05 to either side of the axis, so the straight line between them
        // runs through the middle of the block.
        const Vec3 goal{2, 0, -0.05f};
        walker->SetDestination(goal);
        const float length = nav().PathLength(walker->gameObject()->position(), goal);
        EXPECT_GT(length, 4.0f) << "the path bends round the block";
        EXPECT_FLOAT_EQ(walker->RemainingDistance(), length) << "known before the first step";
        const NavFootprint f = block->GetComponent<NavObstacle>()->Footprint();
        int steps = 0;
        while (walker->IsMoving() && steps < StepBound(length, 1.0f)) {
            Engine::Get().Frame(kStep);
            ++steps;
            const Vec3 at = walker->gameObject()->position();
            if (f.round()) {
                // The walker's radius is 0.03 and 0.02 of it is demanded, which leaves 0.01 for
                // rounding in the mesh.
                ASSERT_GE(Distance2D(at, f.centre), f.radius + 0.02f) << "step " << steps;
            } else {
                // Inside the turned box: in its own frame, within both half extents.
                const float a = c.yaw * kDeg2Rad;
                // Turns the position back by the yaw; nothing is subtracted first, as the block
                // stands at the origin. At 30 degrees the point (0.5, 0.866) gives lx 0 and lz 1,
                // so it lies on the box's long axis.
                const float lx = at.x * std::cos(a) - at.z * std::sin(a);
                const float lz = at.x * std::sin(a) + at.z * std::cos(a);
                const float hx = c.footprint["size"][0].get<float>() / 2,
                            hz = c.footprint["size"][1].get<float>() / 2;
                // A point is inside when it is within the limits on both axes; passing close along
                // one face is allowed. For the turned box the limits are 0.22 and 0.82.
                ASSERT_FALSE(std::fabs(lx) < hx + 0.02f && std::fabs(lz) < hz + 0.02f)
                    << "step " << steps;
            }
        }
        EXPECT_FALSE(walker->IsMoving());
        EXPECT_LE(Distance(walker->gameObject()->position(), goal), 0.2f);
        EXPECT_FLOAT_EQ(walker->RemainingDistance(), 0.0f);
        // Walking took the path's length at its speed, to a stride or two.
        EXPECT_LE(steps, static_cast<int>(std::ceil(length / kStep)) + 2);
        EXPECT_TRUE(Lines(LogLevel::Error).empty());
    }
}

// The crowd steers by a few corners at a time; what a walker reports as left must still be the
// whole path, or anything that budgets a walk from it mid-walk (a speed change) falls short.
TEST_F(NavTest, RemainingDistanceMidWalkIsTheWholePathLeft) {
    Ground();
    for (const float x : {-1.5f, 0.0f, 1.5f}) {
        // A wall 4.5 long centred at 0.75 runs from -1.5 to 3 and leaves its gap at the low end;
        // one centred at -0.75 runs from -3 to 1.5 and leaves it at the high end.
        const float z = x == 0.0f ? 0.75f : -0.75f;  // walls open at alternate ends: a slalom
        Obstacle("wall", {x, 0, z}, {{"size", {0.2, 4.5}}});
    }
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    NavAgent* walker = Walker("walker", {-2.5f, 0, -2.0f});
    const Vec3 goal{2.5f, 0, -2.0f};
    walker->SetDestination(goal);
    // With fewer corners the checks would hold even if the walker reported no more than the
    // stretch it looks ahead.
    ASSERT_GE(nav().FindPath(walker->gameObject()->position(), goal).size(), 7u)
        << "more corners than the crowd looks ahead";
    // At 1 m/s these steps cover about 3 m, so the comparisons at every 30th step fall in the
    // middle of the walk.
    for (int step = 1; step <= 150 && walker->IsMoving(); ++step) {
        Engine::Get().Frame(kStep);
        if (step % 30 != 0) continue;
        SCOPED_TRACE(step);
        // A path asked for afresh from where the walker stands is the measure for its own figure.
        const float whole = nav().PathLength(walker->gameObject()->position(), goal);
        EXPECT_NEAR(walker->RemainingDistance(), whole, 0.02f);
    }
}

TEST_F(NavTest, ShortestPathsKeepTheWalkersRadiusOffTheFootprint) {
    Ground();
    Obstacle("trunk", {0, 0, 0}, {{"radius", 0.06}});
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    bool complete = false;
    const std::vector<Vec3> path = nav().FindPath({-1, 0, 0}, {1, 0, 0}, &complete);
    // Two points make a straight line, so a third means that the path bends.
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the trunk";
    EXPECT_TRUE(complete);
    // Every corner and every segment stays trunk + walker radius away (one 0.02 cell of slack).
    for (size_t i = 1; i < path.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            // Samples 21 points on each segment, since two corners can both keep their distance
            // while the line between them cuts the trunk. The limit works out at 0.07.
            const Vec3 p = path[i - 1] + (path[i] - path[i - 1]) * (k / 20.0f);
            EXPECT_GE(std::hypot(p.x, p.z), 0.06f + 0.03f - 0.02f);
        }
}

// What a walker covers is its shortest path, no more: round a slalom, past a trunk, on open
// ground; and its measure starts again where a warp puts it.
TEST_F(NavTest, AWalkCoversItsShortestPathAndNoMore) {
    Ground();
    for (const float x : {-1.5f, 0.0f, 1.5f})
        Obstacle("wall", {x, 0, x == 0.0f ? 0.75f : -0.75f}, {{"size", {0.2, 4.5}}});
    Obstacle("trunk", {-2.2f, 0, 2.0f}, {{"radius", 0.2}});
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    const std::pair<Vec3, Vec3> walks[] = {{{-2.5f, 0, -2.0f}, {2.5f, 0, -2.0f}},
                                           {{-2.7f, 0, 2.0f}, {-1.7f, 0, 2.0f}},
                                           {{2.2f, 0, 2.5f}, {2.8f, 0, -2.5f}}};
    for (const auto& [from, to] : walks) {
        SCOPED_TRACE(testing::Message() << "from " << from.x << ", " << from.z);
        NavAgent* walker = Walker("walker", from, 1.3f);
        const float shortest = nav().PathLength(from, to);
        ASSERT_GT(shortest, 0);
        walker->SetDestination(to);
        EXPECT_LT(walker->plannedLength(), 0) << "nothing laid down before the first step";
        EXPECT_GT(WalkUntilDone(walker, StepBound(shortest, 1.3f)), 0);
        EXPECT_NEAR(walker->plannedLength(), shortest, 1e-4f);
        EXPECT_NEAR(walker->walkedLength(), shortest, 1e-3f);
        EXPECT_LE(Distance2D(walker->gameObject()->position(), to), 0.01f);
    }
    NavAgent* warped = Walker("warped", {-2.5f, 0, -2.0f});
    warped->SetDestination({2.5f, 0, -2.0f});
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(kStep);
    warped->Warp({2.0f, 0, -2.0f});
    EXPECT_EQ(warped->walkedLength(), 0);
    EXPECT_GT(WalkUntilDone(warped, StepBound(1, 1)), 0);
    EXPECT_NEAR(warped->walkedLength(), 0.5f, 1e-3f);
    EXPECT_NEAR(warped->plannedLength(), 0.5f, 1e-3f);
}

// --- stop, resume, warp, hidden ------------------------------------------------------------

TEST_F(NavTest, StopHoldsTheWalkerAndResumeFinishesTheSameWalk) {
    Ground();
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    NavAgent* walker = Walker("walker", {-2, 0, 0});
    const Vec3 goal{2, 0, 0};
    walker->SetDestination(goal);
    // Forty strides of 0.02 bring the walker about 0.8 m along, to near -1.2, well past the -1.5
    // checked below.
    for (int i = 0; i < 40; ++i) Engine::Get().Frame(kStep);
    walker->Stop();
    // The place is read one frame after the stop, so the comparison starts from where the walker
    // has settled.
    Engine::Get().Frame(kStep);
    const Vec3 held = walker->gameObject()->position();
    EXPECT_GT(held.x, -1.5f);
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(kStep);
    EXPECT_EQ(walker->gameObject()->position(), held);
    EXPECT_TRUE(walker->isStopped());
    EXPECT_FALSE(walker->IsMoving());
    // Stopping keeps the destination, which is why Resume needs no new request.
    EXPECT_TRUE(walker->hasDestination());
    EXPECT_EQ(walker->destination(), goal);

    walker->Resume();
    EXPECT_TRUE(walker->IsMoving());
    // The bound counts the distance left from where it was held, so a resumed walk that began anew
    // from the start would run out of steps.
    EXPECT_GT(WalkUntilDone(walker, StepBound(goal.x - held.x, 1.0f)), 0);
    EXPECT_LE(Distance(walker->gameObject()->position(), goal), 0.2f);
}

TEST_F(NavTest, HiddenWalkersStandStillAndWalkOnWhenShown) {
    Ground();
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    NavAgent* walker = Walker("walker", {-2, 0, 0});
    walker->SetDestination({2, 0, 0});
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(kStep);
    walker->gameObject()->SetActive(false);
    const Vec3 held = walker->gameObject()->position();
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(kStep);
    EXPECT_EQ(walker->gameObject()->position(), held);
    // No new destination is given here: the walk has to outlast the time spent hidden.
    walker->gameObject()->SetActive(true);
    EXPECT_GT(WalkUntilDone(walker, StepBound(4, 1)), 0);
    EXPECT_LE(Distance(walker->gameObject()->position(), Vec3{2, 0, 0}), 0.2f);
}

TEST_F(NavTest, AWalkerMovedMidWalkGoesOnFromItsNewPlace) {
    // Warp, or other code setting the object's position: the crowd follows either way.
    for (const bool warp : {true, false}) {
        SCOPED_TRACE(warp ? "warped" : "moved by SetPosition");
        Engine::Reset();
        Ground();
        ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
        NavAgent* walker = Walker("walker", {-2, 0, 0});
        walker->SetDestination({2, 0, 0});
        for (int i = 0; i < 10; ++i) Engine::Get().Frame(kStep);
        // This place is about 1.12 m from the goal, which is why the rest of the walk is given the
        // steps for 1.2 m.
        const Vec3 moved{1.5f, 0, 1.0f};
        if (warp)
            walker->Warp(moved);
        else
            walker->gameObject()->SetPosition(moved);
        Engine::Get().Frame(kStep);
        // One stride from the new place, not from the old one.
        EXPECT_LE(Distance2D(walker->gameObject()->position(), moved), 1.0f * kStep + 1e-4f);
        const int steps = WalkUntilDone(walker, StepBound(1.2f, 1));
        EXPECT_GT(steps, 0);
        // Arrival puts the walker exactly on the goal, so the positions are compared without a
        // tolerance.
        EXPECT_EQ(walker->gameObject()->position(), (Vec3{2, 0, 0}));
    }
}

TEST_F(NavTest, AskingForTheSameDestinationEveryStepStillArrivesOnTime) {
    Ground();
    Obstacle("trunk", {0, 0, 0}, {{"radius", 0.3}});
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    NavAgent* walker = Walker("walker", {-2, 0, 0});
    const Vec3 goal{2, 0, 0.1f};
    // Taken from the path round the trunk before the walk begins. If each repeated request held
    // the walker up, it would run out of these steps.
    const int bound = StepBound(nav().PathLength({-2, 0, 0}, goal), 1.0f);
    int steps = 0;
    do {
        walker->SetDestination(goal);
        Engine::Get().Frame(kStep);
    } while (walker->IsMoving() && ++steps < bound);
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_EQ(walker->gameObject()->position(), goal);
}

TEST_F(NavTest, ClearingTheMeshMidWalkFinishesTheWalkInAStraightLine) {
    Ground();
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    NavAgent* walker = Walker("walker", {-2, 0, 0});
    walker->SetDestination({2, 0, 0});
    for (int i = 0; i < 20; ++i) Engine::Get().Frame(kStep);
    // By now the walker is about 0.4 m along. Nothing stands on this ground, so a straight line
    // reaches the goal as well.
    nav().Clear();
    EXPECT_GT(WalkUntilDone(walker, StepBound(4, 1)), 0);
    EXPECT_EQ(walker->gameObject()->position(), (Vec3{2, 0, 0}));
}

// Walkers no longer share a crowd of fixed slots: any number of them walk their own paths.
TEST_F(NavTest, MoreWalkersThanTheNavigationIsSizedForAllArriveQuietly) {
    Ground();
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    std::vector<NavAgent*> walkers;
    for (int i = 0; i <= Navigation::kMaxWalkers; ++i) {
        NavAgent* w = Walker("walker " + std::to_string(i), {-2, 0, -2 + 0.1f * i});
        w->SetDestination({2, 0, -2 + 0.1f * i});
        walkers.push_back(w);
    }
    for (int i = 0; i < StepBound(4, 1); ++i) Engine::Get().Frame(kStep);
    for (NavAgent* w : walkers) {
        EXPECT_FALSE(w->IsMoving()) << w->gameObject()->name;
        EXPECT_LE(Distance(w->gameObject()->position(), w->destination()), 0.2f)
            << w->gameObject()->name;
    }
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(NavTest, AWalkLongerThanTheCrowdsCorridorStillArrives) {
    // A long strip with pebbles on both sides cut into hundreds of polygons: the path holds
    // more than a crowd corridor can take at once.
    GameObject* strip = scene().CreateObject("strip");
    strip->AddComponent<NavSurface>()->Configure({{"size", {30, 1.2}}});
    // The pebbles stand 0.1 apart and alternate between z -0.3 and 0.3, so the middle of the
    // strip, where the walker goes, stays open.
    for (int k = 0; k < 280; ++k)
        Obstacle("pebble", {-14 + 0.1f * k, 0, k % 2 ? 0.3f : -0.3f}, {{"radius", 0.03}});
    const NavBuildReport report = nav().BuildFromScene(scene());
    ASSERT_TRUE(report.ok);
    // Confirms that the pebbles really cut the strip up; on a few large polygons the long corridor
    // would not be tested.
    EXPECT_GT(report.polygons, 300);
    NavAgent* walker = Walker("walker", {-14.5f, 0, 0}, 2.0f);
    const Vec3 goal{14.5f, 0, 0};
    walker->SetDestination(goal);
    const float length = nav().PathLength(walker->gameObject()->position(), goal);
    // Room for one re-plan where the first corridor ends.
    EXPECT_GT(WalkUntilDone(walker, StepBound(length, 2.0f) + 100), 0);
    EXPECT_EQ(walker->gameObject()->position(), goal);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

// --- arrival inside the fixed step -----------------------------------------------------------

TEST_F(NavTest, PhysicsCallbacksSeeThisStepsPositionAndArrivalLandsOnAStep) {
    Ground();
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    NavAgent* walker = Walker("walker", {0, 0, 0});
    auto* watch = walker->gameObject()->AddComponent<StepWatch>();
    const Vec3 goal{1.0f, 0, 0};
    walker->SetDestination(goal);
    std::vector<Vec3> afterStep;
    // The metre takes about 50 steps; 80 ends the loop if the walker does not arrive.
    for (int i = 0; i < 80 && walker->IsMoving(); ++i) {
        Engine::Get().Frame(kStep);
        afterStep.push_back(walker->gameObject()->position());
        // What is left shrinks by the stride; it answers the path, not a stale number.
        if (walker->IsMoving()) {
            // The ground is empty, so the path is straight and its length is the plain distance to
            // the goal.
            EXPECT_NEAR(walker->RemainingDistance(), Distance(afterStep.back(), goal), 1e-4f)
                << "step " << i;
        }
    }
    // One entry on each side per frame, as each frame holds one physics step.
    ASSERT_EQ(watch->seen.size(), afterStep.size());
    for (size_t i = 0; i < afterStep.size(); ++i)
        EXPECT_EQ(watch->seen[i], afterStep[i]) << "step " << i;
    // 1 m at 1 m/s is 50 strides of 0.02: the walk ends on the goal within a few steps of that.
    EXPECT_EQ(watch->seen.back(), goal);
    EXPECT_GE(afterStep.size(), 50u);
    EXPECT_LE(afterStep.size(), 55u);
    // The first step within 0.2 is 0.2 or less from the goal, seen by the physics callback.
    size_t first = 0;
    while (first < watch->seen.size() && Distance(watch->seen[first], goal) > 0.2f) ++first;
    // The first 0.8 m takes 40 strides, and 44 leaves a few for the start.
    EXPECT_LE(first, 44u);
}

// --- destinations off the ground -------------------------------------------------------------

struct OffCase {
    const char* name;
    Vec3 destination;
    bool errorLine;    // the snap or the missing ground is reported
    bool reachesNear;  // ends within 0.2 of the nearest walkable place
};

TEST_F(NavTest, DestinationsOffTheGroundNeverLeaveAWalkerWalking) {
    // The ground ends at 3, so the first two destinations lie 0.1 and 1 m outside it: both are
    // snapped, but the second is far enough to be reported.
    const OffCase cases[] = {
        {"just past the edge: snapped, quietly", {3.1f, 0, 0}, false, true},
        {"a metre past the edge: snapped, reported", {4.0f, 0, 0}, true, true},
        {"far out at sea: nothing near, reported", {30, 0, 0}, true, false},
        {"inside a footprint: snapped to its edge", {-1.5f, 0, 1.5f}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        // An error line from the case before would otherwise count for this one.
        Log::ClearHistory();
        Ground();
        Obstacle("rock", {-1.5f, 0, 1.5f}, {{"radius", 0.15}});
        ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
        NavAgent* walker = Walker("walker", {0, 0, 0});
        walker->SetDestination(c.destination);
        EXPECT_GT(WalkUntilDone(walker, StepBound(6, 1)), 0) << "the walk ends";
        // Checked both ways: a quiet case must not log an error and a reported one must.
        EXPECT_EQ(!Lines(LogLevel::Error).empty(), c.errorLine);
        Vec3 nearest;
        if (c.reachesNear) {
            ASSERT_TRUE(nav().Snap(c.destination, nearest));
            EXPECT_LE(Distance2D(walker->gameObject()->position(), nearest), 0.01f);
        } else {
            // With no ground near the destination the walker stays at the origin, where it was
            // put.
            EXPECT_EQ(walker->gameObject()->position(), Vec3{});
        }
    }
}

TEST_F(NavTest, AWalkerStandingFarOffTheGroundSaysSoAndStaysPut) {
    Ground();
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    NavAgent* walker = Walker("lost", {20, 0, 0});
    walker->SetDestination({0, 0, 0});
    // The walk has to end in the very first step, not after a wait.
    EXPECT_EQ(WalkUntilDone(walker, 5), 1);
    EXPECT_EQ(walker->gameObject()->position(), (Vec3{20, 0, 0}));
    EXPECT_EQ(
        Lines(LogLevel::Error),
        std::vector<std::string>{
            "NavAgent 'lost' stands off the walkable ground at (20.00, 0.00); the walk ends"});
    // Just off the edge it steps onto the ground and walks.
    NavAgent* near = Walker("near", {3.5f, 0, 0});
    // It starts 0.5 m outside the edge at 3. The error lines were compared before this, so they
    // concern the lost walker alone.
    near->SetDestination({0, 0, 0});
    EXPECT_GT(WalkUntilDone(near, StepBound(3.5f, 1)), 0);
    EXPECT_EQ(near->gameObject()->position(), (Vec3{0, 0, 0}));
}

TEST_F(NavTest, AGoalCutOffByFootprintsEndsTheWalkWithAnErrorLine) {
    Ground();
    // A closed fence of boxes round (2, 2): the middle is walkable but not reachable.
    const float r = 0.6f;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        // Sides 0 and 1 lie at -0.6 and sides 2 and 3 at 0.6, running along x and z in turn. Each
        // is 1.5 long and so reaches 0.75 from its middle, past the corner at 0.6, which closes
        // the fence.
        const float offset = side < 2 ? -r : r;
        Obstacle("fence", alongX ? Vec3{2, 0, 2 + offset} : Vec3{2 + offset, 0, 2},
                 {{"size", alongX ? nlohmann::json{1.5, 0.1} : nlohmann::json{0.1, 1.5}}});
    }
    ASSERT_TRUE(nav().BuildFromScene(scene()).ok);
    NavAgent* walker = Walker("walker", {-2, 0, -2});
    walker->SetDestination({2, 0, 2});
    // The steps of a walk of 8 m, plus several stall periods for the walker to give up in.
    const int steps = WalkUntilDone(walker, StepBound(8, 1) + Navigation::kStallSteps * 3);
    EXPECT_GT(steps, 0) << "the walk ends instead of walking on the spot";
    EXPECT_FALSE(Lines(LogLevel::Error).empty());
    // More than 0.6 from the middle at the end, so the walker did not get through the fence to its
    // goal.
    EXPECT_GT(Distance2D(walker->gameObject()->position(), {2, 0, 2}), r);
}

// --- building the mesh -----------------------------------------------------------------------

TEST_F(NavTest, WithoutAMeshAgentsWalkStraightLines) {
    NavAgent* walker = Walker("walker", {0, 0, 0}, 2.0f);
    walker->SetDestination({1, 0, 1});
    Engine::Get().Frame(kStep);
    const Vec3 at = walker->gameObject()->position();
    EXPECT_NEAR(at.x, at.z, 1e-6f);
    // The first frame already makes a full stride of 0.04, and the equal x and z show that it
    // points straight at the goal.
    EXPECT_NEAR(Length(at), 2.0f * kStep, 1e-5f);
    EXPECT_GT(WalkUntilDone(walker, 100), 0);
    EXPECT_EQ(walker->gameObject()->position(), (Vec3{1, 0, 1}));
}

TEST_F(NavTest, AFailedBuildSaysWhichStepAndLeavesTheStraightLines) {
    // No ground at all, and ground that footprints cover entirely.
    NavBuildReport none = nav().BuildFromScene(scene());
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(nav().HasMesh());
    EXPECT_EQ(none.failedStep, "1. bounds: no walkable ground");
    Ground(0.5f);
    // A slab of 2 by 2 over ground of 1 by 1 leaves nothing to stand on, so this build gets past
    // the bounds and fails at a later step.
    Obstacle("slab", {0, 0, 0}, {{"size", {2, 2}}});
    NavBuildReport covered = nav().BuildFromScene(scene());
    EXPECT_FALSE(covered.ok);
    EXPECT_EQ(covered.failedStep, "8. polygons: nothing walkable is left");
    const auto errors = Lines(LogLevel::Error);
    // One error line for each failed build.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "Navigation: the mesh was not built: 1. bounds: no walkable ground; walkers go in "
              "straight lines");
}

TEST_F(NavTest, TheMeshTakesHiddenObstaclesButNotOnesParkedUnderAHiddenParent) {
    Ground();
    GameObject* felled = Obstacle("felled tree", {0, 0, 0}, {{"radius", 0.3}});
    // Hidden by its own flag, while the parked one below stays active itself and is hidden through
    // its parent. The mesh treats the two differently.
    felled->SetActive(false);
    GameObject* pool = scene().CreateObject("pool");
    pool->SetActive(false);
    GameObject* parked = Obstacle("parked", {1.5f, 0, 0}, {{"radius", 0.3}});
    // The pool stands at the origin, so the parked obstacle keeps its place at x 1.5, where the
    // ground is probed below.
    parked->SetParent(pool, true);
    const NavBuildReport report = nav().BuildFromScene(scene());
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.grounds, 1);
    EXPECT_EQ(report.obstacles, 1);
    Vec3 onMesh;
    ASSERT_TRUE(nav().Snap({0, 0, 0}, onMesh));
    EXPECT_GE(std::hypot(onMesh.x, onMesh.z), 0.3f) << "the hidden one blocks";
    ASSERT_TRUE(nav().Snap({1.5f, 0, 0}, onMesh));
    EXPECT_LE(Distance2D(onMesh, {1.5f, 0, 0}), 0.01f) << "the parked one does not";
}

TEST_F(NavTest, RebuildingTheSameLevelReusesItsTileAndAnyChangeBuildsAnew) {
    Ground();
    GameObject* rock = Obstacle("rock", {0.5f, 0, 0}, {{"radius", 0.2}});
    const NavBuildReport first = nav().BuildFromScene(scene());
    ASSERT_TRUE(first.ok);
    // Kept from the first mesh, to be compared with the paths after each later build.
    const std::vector<Vec3> path = nav().FindPath({-1, 0, 0}, {2, 0, 0});
    const NavBuildReport again = nav().BuildFromScene(scene());
    EXPECT_EQ(again.source, NavTileSource::Reused);
    EXPECT_EQ(again.polygons, first.polygons);
    EXPECT_EQ(nav().FindPath({-1, 0, 0}, {2, 0, 0}), path);
    // A shift of 0.1 has to be enough to count as a change; a reused tile would go on leading
    // walkers round the old place.
    rock->localPosition = {0.6f, 0, 0};
    const NavBuildReport moved = nav().BuildFromScene(scene());
    EXPECT_TRUE(moved.ok);
    EXPECT_EQ(moved.source, NavTileSource::Built);
    EXPECT_NE(nav().FindPath({-1, 0, 0}, {2, 0, 0}), path);
}

struct FootprintCase {
    const char* name;
    nlohmann::json values;
    bool error;
    float radius;  // of the configured disc; 0 for a box or nothing
};

TEST_F(NavTest, ObstacleFootprintsReadFromTemplates) {
    const FootprintCase cases[] = {
        {"a disc", {{"radius", 0.2}}, false, 0.2f},
        {"a box", {{"size", {0.4, 0.2}}}, false, 0},
        {"a negative radius", {{"radius", -1}}, true, 0},
        {"a box with one side", {{"size", {0.4}}}, true, 0},
        {"nothing", nlohmann::json::object(), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearHistory();
        // Stands alone without a game object, as reading the values needs none.
        NavObstacle o;
        o.Configure(c.values);
        EXPECT_EQ(!Lines(LogLevel::Error).empty(), c.error);
        // Values that are refused leave the radius at 0.
        EXPECT_FLOAT_EQ(o.radius, c.radius);
    }
    // A box turns and scales with its object; a disc scales with the wider ground axis.
    GameObject* box = Obstacle("box", {1, 0, 2}, {{"size", {0.4, 0.2}}}, 90);
    const NavFootprint f = box->GetComponent<NavObstacle>()->Footprint();
    // At 90 degrees the side of 0.4 lies along z and the side of 0.2 along x, so from (1, 2) the
    // first corner is half of each away, at (0.9, 2.2).
    EXPECT_NEAR(f.corners[0].x, 1 - 0.1f, 1e-5f);
    EXPECT_NEAR(f.corners[0].z, 2 + 0.2f, 1e-5f);
    GameObject* disc = Obstacle("disc", {0, 0, 0}, {{"radius", 0.1}});
    disc->localScale = {1.1f, 1, 0.9f};
    // The scale is 1.1 on x and 0.9 on z; the larger one counts, and 0.1 becomes 0.11.
    EXPECT_NEAR(disc->GetComponent<NavObstacle>()->Footprint().radius, 0.11f, 1e-6f);
}

// --- determinism -----------------------------------------------------------------------------

// FNV-1a over positions rounded to 0.01 mm.
uint64_t HashPositions(const std::vector<Vec3>& points) {
    uint64_t h = 1469598103934665603ull;
    for (const Vec3& p : points) {
        for (float v : {p.x, p.y, p.z}) {
            // A metre is 100000 units, so 1.5 becomes 150000. Differences too small to change the
            // rounded number do not change the hash.
            const int32_t q = static_cast<int32_t>(std::lround(v * 1e5f));
            for (int b = 0; b < 4; ++b) {
                // The bytes are taken by shifting, lowest first, so the hash does not depend on
                // the byte order of the machine.
                h ^= static_cast<uint8_t>(q >> (8 * b));
                h *= 1099511628211ull;
            }
        }
    }
    return h;
}

// Three walkers crossing a small yard with a trunk, a rock and a shed, 150 steps.
uint64_t RunYard() {
    // The second run in the same test has to start from the same empty state as the first.
    Engine::Reset();
    auto& scene = Engine::Get().scene();
    GameObject* ground = scene.CreateObject("ground");
    ground->AddComponent<NavSurface>()->Configure({{"size", {5, 5}}});
    const std::pair<Vec3, nlohmann::json> blocks[] = {{{0, 0, 0}, {{"radius", 0.06}}},
                                                      {{0.8f, 0, 0.6f}, {{"radius", 0.1}}},
                                                      {{-0.7f, 0, -0.5f}, {{"size", {0.6, 0.4}}}}};
    for (const auto& [at, values] : blocks) {
        GameObject* o = scene.CreateObject("block");
        o->localPosition = at;
        // All three blocks are turned alike, but the turn shows in the box alone, as discs look
        // the same at any yaw.
        o->localEulerAngles = {0, 15, 0};
        o->AddComponent<NavObstacle>()->Configure(values);
    }
    // The answer 0 stands for a failed build and does not match the recorded value, so two failed
    // runs cannot pass as equal paths.
    if (!Engine::Get().navigation().BuildFromScene(scene).ok) return 0;
    const std::pair<Vec3, Vec3> walks[] = {
        {{-2, 0, -2}, {2, 0, 2}}, {{2, 0, -1.5f}, {-1.8f, 0, 1}}, {{0, 0, 2}, {0.1f, 0, -2}}};
    std::vector<NavAgent*> agents;
    for (const auto& [from, to] : walks) {
        GameObject* w = scene.CreateObject("walker");
        w->localPosition = from;
        NavAgent* agent = w->AddComponent<NavAgent>();
        agent->SetSpeed(1.3f);
        agent->SetDestination(to);
        agents.push_back(agent);
    }
    std::vector<Vec3> trace;
    for (int i = 0; i < 150; ++i) {
        Engine::Get().Frame(Time::kFixedDeltaTime);
        // Positions are stored step by step and, within a step, in the order of the walks: 450 in
        // all. The hash depends on this order, so changing it would change the recorded value.
        for (NavAgent* a : agents) trace.push_back(a->gameObject()->position());
    }
    return HashPositions(trace);
}

TEST_F(NavTest, TheSameYardGivesTheSamePathsEveryTime) {
    const uint64_t first = RunYard();
    EXPECT_EQ(RunYard(), first);
    // Recorded from this build of the mesh and the shortest search; a change here means paths
    // changed.
    constexpr uint64_t kGolden = 0x6b0515f591cb8d90ull;
    EXPECT_EQ(first, kGolden) << "golden 0x" << std::hex << first;
}

}  // namespace
