// SPDX-License-Identifier: MIT
// Engine costs that every frame pays: behaviours, tweens, the bus, template instantiation.
#include <benchmark/benchmark.h>

#include "foundation/core/Send.h"
#include "platform/Engine.h"
#include "platform/scene/Components.h"

using namespace platform;

namespace {

// Times single engine mechanisms on small synthetic loads, without booting the game. Each
// benchmark resets the engine, sets up its load outside the timed loop and then repeats one
// operation on it. The behaviour and tween runs also report items per second, so their different
// load sizes can be compared.
struct Spinner : Component {
    void Update() override { gameObject()->localEulerAngles.y += Time::deltaTime(); }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = CurrentScene().CreateObject("o");
        o->AddComponent<Spinner>();
        o->AddComponent<Shape>();
    }
    for (auto _ : state) Engine::Get().Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000);

void BM_TweenUpdate(benchmark::State& state) {
    Engine::Reset();
    GameObject* o = CurrentScene().CreateObject("o");
    // A duration of 1e9 in steps of 1/60 takes some 60 billion updates, so no tween ends while
    // timed and the load stays constant.
    for (int i = 0; i < state.range(0); ++i) Tweens().Move(o, {1, 0, 0}, 1e9f);
    for (auto _ : state) Tweens().Update(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(10)->Arg(200);

struct Listener {
    int hits = 0;
    void On(const MsgArgs&) { ++hits; }
};

void BM_BusDelivery(benchmark::State& state) {
    Engine::Reset();
    // Sized once and never grown: the bus is given each element's address, which a reallocation
    // would leave dangling.
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (auto& l : listeners)
        Send::RegisterMsg(SendType::MainTopView, BroadcastCallBack::Bind<&Listener::On>(&l));
    for (auto _ : state) Send::SendMsg(SendType::MainTopView);
    // Unregistered before the vector goes out of scope, since the bus outlives it.
    for (auto& l : listeners)
        Send::UnregisterMsg(SendType::MainTopView, BroadcastCallBack::Bind<&Listener::On>(&l));
}
BENCHMARK(BM_BusDelivery)->Arg(2)->Arg(40);

void BM_InstantiateTemplate(benchmark::State& state) {
    // Parsed once, outside the timing; each round then builds the tree with its trunk and crown.
    Engine::Reset();
    auto tmpl = nlohmann::json::parse(R"({"name":"tree","components":[{"type":"BoxCollider"}],
        "children":[{"name":"trunk","components":[{"type":"Shape","shape":"cylinder"}]},
                    {"name":"crown","components":[{"type":"Shape","shape":"cone"}]}]})");
    for (auto _ : state) {
        GameObject* o = Engine::Get().resources().Instantiate(tmpl, nullptr);
        CurrentScene().Destroy(o);
        CurrentScene().FlushDestroyed();
    }
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace
