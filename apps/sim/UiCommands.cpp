// SPDX-License-Identifier: MIT
// Commands that work the user interface: presses at screen points or on buttons, drags and
// wheels over lists, Escape, labels, shown flags, widget places and the open windows.
#include "SimCommands.h"
#include "foundation/windows/WindowEscape.h"
#include "foundation/windows/WindowQueries.h"
#include "platform/Engine.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiQueries.h"

namespace {

// Lets a script work the interface and read it back. Each handler checks its arguments first and
// answers false with a message in error, or acts and answers true; what it reports goes out as a
// JSON line. Script points count rows from the top and the engine's from the bottom, so points are
// flipped on the way in and on the way out. Handlers whose effect comes with the next frame run
// that frame themselves, so the following command sees the result; the others leave frames to
// later commands. RegisterUiCommands ties the handlers to their names.
bool OnePath(const std::vector<std::string>& args, std::string& error, const char* usage) {
    // A path with spaces must be quoted in the script: Win_MainWindow/Root/Bottom/CRAFT AND
    // BUILD/entity without quotes arrives as three arguments and is refused.
    if (args.size() == 1) return true;
    error = std::string("usage: ") + usage;
    return false;
}

// Every number these commands take: a point, units or notches within ±kMostPixels.
bool ParsePixels(const std::string& text, double& value) {
    // The usage texts below spell this bound out as ±1000000, so they must change together with
    // kMostPixels. Whole numbers up to that size also survive the later casts to float exactly.
    return ParseNumberArgIn(text, -kMostPixels, kMostPixels, value);
}

// Screenshots and window clicks count rows from the top; the engine counts from the bottom.
platform::Vec2 FromTopLeft(double x, double y) {
    // On a screen 1920 high, row 100 from the top becomes 1820. Nothing is clamped: row 2000
    // becomes -80, a point below the screen.
    float height = static_cast<float>(platform::Screen::height());
    return {static_cast<float>(x), height - static_cast<float>(y)};
}

// Succeeds whether or not anything stood under the point; a script learns what the press did from
// a later command or dump.
bool TapScreenCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    double x = 0, y = 0;
    // The count is tested first, since args[0] and args[1] may be read only once it holds.
    if (args.size() != 2 || !ParsePixels(args[0], x) || !ParsePixels(args[1], y)) {
        error =
            "usage: tapscreen X Y (pixels from the top-left corner; each number within ±1000000)";
        return false;
    }
    platform::TapScreen(FromTopLeft(x, y));
    ctx.Frames(1);  // the press is routed at the start of the next frame
    return true;
}

// For "drag 100 200 100 600" the finger goes down at row 200 and moves to rows 300, 400, 500 and
// 600. That takes five frames, and a sixth if the release turns out to be a click.
bool DragCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (args.size() != 4 || !ParsePixels(args[0], x1) || !ParsePixels(args[1], y1) ||
        !ParsePixels(args[2], x2) || !ParsePixels(args[3], y2)) {
        error =
            "usage: drag X1 Y1 X2 Y2 (pixels from the top-left corner; each number within "
            "±1000000)";
        return false;
    }
    // A finger goes down, moves in a few steps and lifts, one frame apart, as on a screen.
    constexpr int kSteps = 4;
    platform::UiInput::DragBegin(FromTopLeft(x1, y1));
    ctx.Frames(1);
    // Starts at 1 because DragBegin has already put the finger at the start; the last step has t =
    // 1, so the finger reaches the end point before it lifts.
    for (int i = 1; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        platform::UiInput::DragMove(FromTopLeft(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t));
        ctx.Frames(1);
    }
    // A short drag is a click, routed at the next frame.
    if (platform::UiInput::DragEnd(FromTopLeft(x2, y2))) ctx.Frames(1);
    return true;
}

// Unlike scrollscreen, a point with no list under it is no error here: the answer is "list":
// false. No frame is run either.
bool WheelCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    double x = 0, y = 0, notches = 0;
    if (args.size() != 3 || !ParsePixels(args[0], x) || !ParsePixels(args[1], y) ||
        !ParsePixels(args[2], notches)) {
        error =
            "usage: wheel X Y NOTCHES (pixels from the top-left; positive shows the top; each "
            "number within ±1000000)";
        return false;
    }
    // Notches run the other way from the units of scroll and scrollscreen: positive here shows the
    // top, positive there goes towards the end.
    const bool moved = platform::UiInput::Wheel(FromTopLeft(x, y), static_cast<float>(notches));
    ctx.EmitJson({{"wheel", {{"at", {x, y}}, {"list", moved}}}});
    return true;
}

// Finds the list by its path, not by a point on screen. It prints nothing and runs no frame, so
// the context stays unnamed.
bool ScrollCommand(SimContext&, const std::vector<std::string>& args, std::string& error) {
    double units = 0;
    if (args.size() != 2 || !ParsePixels(args[1], units)) {
        error =
            "usage: scroll PATH UNITS (positive: towards the end of the list; each number within "
            "±1000000)";
        return false;
    }
    platform::GameObject* o = platform::FindUiPath(args[0]);
    // A missing object, an object without a list and a disabled list all end in the same error
    // below.
    platform::ScrollList* list = o != nullptr ? o->GetComponent<platform::ScrollList>() : nullptr;
    if (list == nullptr || !list->enabled) {
        error = "no list at \"" + args[0] + "\"";
        return false;
    }
    list->ScrollBy(static_cast<float>(units));
    return true;
}

bool EscapeCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!NoArgs(args, error)) return false;
    const EscapeResult r = PressTopWindowClose();
    // All three keys are present in every answer, with null for a name that came back empty, so a
    // reader can rely on the shape. Having nothing to press is reported through "pressed" and does
    // not fail the command.
    nlohmann::json j = {{"window", nullptr}, {"button", nullptr}, {"pressed", r.pressed}};
    if (!r.window.empty()) j["window"] = r.window;
    if (!r.button.empty()) j["button"] = r.button;
    ctx.EmitJson({{"escape", j}});
    ctx.Frames(1);  // a closing window starts its animation
    return true;
}

// A hidden widget still gets its rectangle, with "shown": false. The centre is in the same
// top-left pixels that tapscreen takes, so it can be passed straight on.
bool WhereCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!OnePath(args, error, "where PATH")) return false;
    platform::GameObject* o = platform::FindUiPath(args[0]);
    if (o == nullptr) {
        error = "no object at \"" + args[0] + "\"";
        return false;
    }
    std::optional<platform::UiRect> r = platform::UiLayout::ScreenRect(o);
    if (!r) {
        error = "not an interface widget: \"" + args[0] + "\"";
        return false;
    }
    const float height = static_cast<float>(platform::Screen::height());
    // The engine's y is the lower edge, so the upper edge is y + h from the bottom. On a screen
    // 1920 high, y = 300 and h = 200 give top = 1420 and a centre at row 1520.
    const float top = height - (r->y + r->h);
    ctx.EmitJson({{"path", args[0]},
                  {"shown", o->activeInHierarchy()},
                  {"rect", {r->x, top, r->w, r->h}},
                  {"centre", {r->x + r->w / 2, top + r->h / 2}}});
    return true;
}

// The mouse wheel over a list: the desktop scrolls the list under the pointer the same way.
bool ScrollScreenCommand(SimContext& ctx, const std::vector<std::string>& args,
                         std::string& error) {
    double x = 0, y = 0, units = 0;
    if (args.size() != 3 || !ParsePixels(args[0], x) || !ParsePixels(args[1], y) ||
        !ParsePixels(args[2], units)) {
        error =
            "usage: scrollscreen X Y UNITS (pixels from the top-left corner; units > 0 "
            "towards the list's end; each number within ±1000000)";
        return false;
    }
    float height = static_cast<float>(platform::Screen::height());
    // The same flip as FromTopLeft. No list under the point is an error here, so a script notices
    // a scroll that did nothing.
    if (!platform::UiInput::ScrollAt({static_cast<float>(x), height - static_cast<float>(y)},
                                     static_cast<float>(units))) {
        error = "no list under the point";
        return false;
    }
    ctx.Frames(1);
    return true;
}

bool TapObjectCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!OnePath(args, error, "tapobject PATH")) return false;
    platform::Vec2 at;
    // TapObject answers an empty string on success and the reason otherwise, so its answer goes
    // straight into error; TapPath in TapCommand is read the same way.
    error = platform::TapObject(args[0], at);
    if (!error.empty()) return false;
    // Reported as tapscreen takes it, rows from the top.
    float height = static_cast<float>(platform::Screen::height());
    ctx.EmitJson({{"path", args[0]}, {"tapscreen", {at.x, height - at.y}}});
    ctx.Frames(1);  // the press is routed at the start of the next frame
    return true;
}

// Hands over only the path: unlike tapobject it reports no point and runs no frame.
bool TapCommand(SimContext&, const std::vector<std::string>& args, std::string& error) {
    if (!OnePath(args, error, "tap PATH")) return false;
    error = platform::TapPath(args[0]);
    return error.empty();
}

bool TextCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!OnePath(args, error, "text PATH")) return false;
    std::optional<std::string> text = platform::TextAt(args[0]);
    // A label whose text is empty still holds a value and is printed as ""; only a missing label
    // is an error.
    if (!text) {
        error = "no label at \"" + args[0] + "\"";
        return false;
    }
    ctx.EmitJson({{"path", args[0]}, {"text", *text}});
    return true;
}

// A hidden object is a valid answer, "shown": false; the command fails only when nothing stands at
// the path.
bool ShownCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!OnePath(args, error, "shown PATH")) return false;
    std::optional<bool> shown = platform::ShownAt(args[0]);
    if (!shown) {
        error = "no object at \"" + args[0] + "\"";
        return false;
    }
    ctx.EmitJson({{"path", args[0]}, {"shown", *shown}});
    return true;
}

}  // namespace

// The usage strings registered here are also what the --help footer prints, so each starts with
// the command's name and its arguments.
void RegisterUiCommands() {
    RegisterSimCommand("tapscreen",
                       "tapscreen X Y - press at a screen point (pixels, top-left origin)",
                       TapScreenCommand);
    RegisterSimCommand("tapobject",
                       "tapobject PATH - press where a scene object stands on screen (its "
                       "collider's centre), as tapscreen does",
                       TapObjectCommand);
    RegisterSimCommand("scrollscreen",
                       "scrollscreen X Y UNITS - scroll the list under a screen point, as the "
                       "mouse wheel does",
                       ScrollScreenCommand);
    RegisterSimCommand("tap", "tap PATH - press the button at a scene path", TapCommand);
    RegisterSimCommand("drag",
                       "drag X1 Y1 X2 Y2 - press, move and release (pixels, top-left origin); a "
                       "short one is a click",
                       DragCommand);
    RegisterSimCommand("wheel", "wheel X Y NOTCHES - turn the mouse wheel over a screen point",
                       WheelCommand);
    RegisterSimCommand("scroll", "scroll PATH UNITS - move the list at PATH towards its end",
                       ScrollCommand);
    RegisterSimCommand("escape", "escape - press the top window's close button, as the key does",
                       EscapeCommand);
    RegisterSimCommand("where",
                       "where PATH - print a widget's screen rectangle and centre (pixels, "
                       "top-left origin)",
                       WhereCommand);
    RegisterSimCommand("text",
                       "text PATH - print the label's text as JSON (interface or scene path)",
                       TextCommand);
    RegisterSimCommand("shown", "shown PATH - print whether the object is shown in the hierarchy",
                       ShownCommand);
    // Dumps have a list of their own: a script runs this one as "dump windows", and --help shows
    // it under "Dumps:". Neither dump here takes further arguments.
    RegisterSimDump("windows", "dump windows - the open windows in order with layer and group",
                    [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
                        if (!NoArgs(args, error)) return false;
                        ctx.EmitJson({{"windows", DumpWindows()}});
                        return true;
                    });
    RegisterSimDump("ui", "dump ui - every drawn interface item",
                    [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
                        if (!NoArgs(args, error)) return false;
                        ctx.EmitJson({{"ui", platform::DumpUi()}});
                        return true;
                    });
}
