// SPDX-License-Identifier: MIT
#include "CrewScene.h"

#include <string>
#include <vector>

#include "foundation/scene/ObjectPool.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "world/AutoRec.h"
#include "world/TreasureControl.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// Stages a fixed crew of workers and the treasure chest in a running level, so their looks can be
// inspected. BuildCrewScene places one worker for each row of kCrew under a common root, then
// fills in the chest. Along the way, parts that must face the camera are collected in `floating`,
// and UpdateCrewScene gives them the camera's rotation. Build belongs after the level's start and
// is meant to run once, as the list is never emptied; Update is to be called again whenever the
// camera may have turned.
constexpr const char* kBody =
    "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02/SM_Chr_ScifiWorlds_SpaceSuit_Male_02";
constexpr const char* kAnimator = "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02";
// Ends in a slash because Place appends the tool's name to it.
constexpr const char* kHand =
    "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02/Root/Hips/Spine_01/Spine_02/Spine_03/"
    "Clavicle_R/Shoulder_R/Elbow_R/Hand_R/";

// The rows of kCrew fill this by position, so a new field belongs at the end or every row has to
// change. A null tool, a negative bagStack and a negative progress each mean that the worker goes
// without.
struct Worker {
    const char* material;  // "Materials/<name>"
    const char* trigger;
    Vec3 at;
    float turn;         // degrees about y; 180 faces the camera
    const char* tool;   // "AXE", "Pickaxe" or nothing
    int bagStack = -1;  // child of "Bag" shown, with `bagPieces` pieces
    int bagPieces = 0;
    float progress = -1;  // the ring over the head when 0..1
    bool dimmed = false;
    bool smiling = false;
};

// Round the camp fire and below it, all in the nearest camera's view.
const Worker kCrew[] = {
    {"01", "Idle", {-0.55f, 0, -3.0f}, 200, nullptr},
    {"02", "Run", {-0.15f, 0, -3.35f}, 150, nullptr, 0, 6},
    {"03", "Beat", {0.35f, 0, -3.05f}, 250, "AXE", -1, 0, 0.45f},
    {"04", "PickDown", {0.75f, 0, -3.55f}, 200, nullptr, 1, 2},
    {"05", "Craft", {-0.95f, 0, -3.55f}, 120, "Pickaxe", -1, 0, 0.8f},
    {"01-1", "Idle", {0.1f, 0, -3.85f}, 180, nullptr, -1, 0, -1, true},
    {"03", "Idle", {-0.45f, 0, -4.0f}, 170, nullptr, 2, 4, -1, false, true},
};

// Holds handles, not bare pointers: the objects belong to the scene, and UpdateCrewScene skips a
// handle that yields null.
std::vector<platform::Handle<GameObject>> floating;

// Find with a log line, so a path that no longer matches the template is named; the answer is
// still null then.
GameObject* Child(GameObject* root, const std::string& path) {
    GameObject* o = root->Find(path);
    if (o == nullptr) platform::Log::Error("Crew scene: the worker has no " + path);
    return o;
}

void SetColour(GameObject* worker, const char* material) {
    const nlohmann::json* m =
        platform::Engine::Get().resources().LoadJson(std::string("Prefab/Materials/") + material);
    // Looked up before either result is tested, so a missing body is logged even when the material
    // did not load.
    GameObject* body = Child(worker, kBody);
    if (m == nullptr || body == nullptr) return;
    if (auto* shape = body->GetComponent<platform::Shape>())
        shape->color = platform::JsonColor((*m)["color"], shape->color);
}

void ShowBag(GameObject* worker, int stack, int pieces) {
    GameObject* s = Child(worker, "Bag")->GetChild(static_cast<size_t>(stack));
    if (s == nullptr) return;
    s->SetActive(true);
    // Switches the surplus off as well as the wanted pieces on: with 6 pieces, children 0 to 5
    // show and the rest hide. Asking for more than there are shows them all.
    for (size_t i = 0; i < s->childCount(); ++i)
        s->GetChild(i)->SetActive(static_cast<int>(i) < pieces);
}

void ShowProgress(GameObject* worker, float rate) {
    GameObject* bar = Child(worker, "Progress/progress bar");
    if (bar == nullptr) return;
    bar->SetActive(true);
    floating.emplace_back(bar);
    if (auto* img =
            Child(worker, "Progress/progress bar/ring/ring")->GetComponent<platform::Image>())
        img->fillAmount = rate;
    // The cast cuts off the fraction: 0.45 shows as 45%, and 0.459 would too.
    if (auto* txt =
            Child(worker, "Progress/progress bar/ring/Text")->GetComponent<platform::Text>())
        txt->text = std::to_string(static_cast<int>(rate * 100)) + "%";
}

void Smile(GameObject* worker) {
    GameObject* fx = ObjectPool::Instance().Get("Fx", "face3D", worker, true);
    if (fx == nullptr) return;
    if (auto* rec = fx->GetComponent<AutoRec>()) rec->OnStart();
    // The effect's first child is turned to the camera, not the effect itself.
    if (GameObject* face = fx->GetChild(0)) floating.emplace_back(face);
}

// Builds one worker from the player template, then applies the row's extras, each only if the row
// asks for it. Without the template there is an error line and no worker.
void Place(GameObject* parent, const Worker& w) {
    const nlohmann::json* tmpl =
        platform::Engine::Get().resources().LoadJson("Prefab/Player/player");
    if (tmpl == nullptr) {
        platform::Log::Error("Crew scene: no template Prefab/Player/player");
        return;
    }
    GameObject* worker = platform::Engine::Get().resources().Instantiate(*tmpl, parent);
    worker->localPosition = w.at;
    worker->localEulerAngles = {0, w.turn, 0};
    SetColour(worker, w.material);
    if (auto* a = Child(worker, kAnimator)->GetComponent<platform::Animator>())
        a->SetTrigger(w.trigger);
    if (w.tool != nullptr) Child(worker, std::string(kHand) + w.tool)->SetActive(true);
    if (w.bagStack >= 0) ShowBag(worker, w.bagStack, w.bagPieces);
    if (w.progress >= 0) ShowProgress(worker, w.progress);
    // The flag shows these two signs and turns their first children to the camera; the worker's
    // colour comes from the row's material alone.
    if (w.dimmed) {
        for (const char* part : {"Tool3D", "face3D"}) {
            GameObject* p = Child(worker, part);
            p->SetActive(true);
            floating.emplace_back(p->GetChild(0));
        }
    }
    if (w.smiling) Smile(worker);
}

// The chest with a drop of all three materials, some of it taken.
void ShowChest() {
    // The search takes in inactive objects because the chest may be hidden at this point; it is
    // switched on just below.
    const TreasureControl* control =
        platform::CurrentScene().FindFirst<TreasureControl>(/*includeInactive=*/true);
    if (control == nullptr) {
        platform::Log::Error("Crew scene: the level has no treasure chest");
        return;
    }
    GameObject* chest = control->gameObject();
    chest->SetActive(true);
    GameObject* list = chest->Find("Txt/MatList");
    if (list == nullptr) return;
    const char* counts[] = {"12/40", "3/20", "7/7"};
    for (size_t i = 0; i < list->childCount(); ++i) {
        GameObject* layout = list->GetChild(i);
        // Only the layout named "three" stays on, but all of them join the floating list.
        layout->SetActive(layout->name == "three");
        floating.emplace_back(layout);
    }
    // The limit of 3 is the length of counts; further children keep their text.
    if (GameObject* three = list->Find("three"))
        for (size_t i = 0; i < three->childCount() && i < 3; ++i)
            if (auto* t = three->GetChild(i)->GetComponentInChildren<platform::Text>())
                t->text = counts[i];
}

}  // namespace

void BuildCrewScene() {
    GameObject* root = platform::CurrentScene().CreateObject("Crew Scene");
    for (const Worker& w : kCrew) Place(root, w);
    ShowChest();
    // Turns the parts at once, so they face the camera as soon as the scene is built.
    UpdateCrewScene();
}

void UpdateCrewScene() {
    const platform::Camera* camera = platform::CurrentScene().FindFirst<platform::Camera>();
    if (camera == nullptr) return;
    // All parts get this same rotation, so they lie parallel to the picture and do not each point
    // at the camera's position.
    Vec3 rotation = camera->gameObject()->eulerAngles();
    for (const auto& h : floating)
        if (GameObject* o = h.get()) o->SetEulerAngles(rotation);
}
