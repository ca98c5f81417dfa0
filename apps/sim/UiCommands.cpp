// Commands that work the user interface: presses at screen points or on buttons, labels,
// shown flags and the open windows.
#include "SimCommands.h"
#include "foundation/windows/WindowQueries.h"
#include "platform/Engine.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiQueries.h"

namespace {

bool OnePath(const std::vector<std::string>& args, std::string& error, const char* usage) {
    if (args.size() == 1) return true;
    error = std::string("usage: ") + usage;
    return false;
}

bool TapScreenCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    double x = 0, y = 0;
    if (args.size() != 2 || !ParseNumberArg(args[0], x) || !ParseNumberArg(args[1], y)) {
        error = "usage: tapscreen X Y (pixels from the top-left corner)";
        return false;
    }
    // Screenshots and window clicks count rows from the top; the engine counts from the bottom.
    float height = static_cast<float>(platform::Screen::height());
    platform::TapScreen({static_cast<float>(x), height - static_cast<float>(y)});
    ctx.Frames(1);  // the press is routed at the start of the next frame
    return true;
}

// The mouse wheel over a list: the desktop scrolls the list under the pointer the same way.
bool ScrollScreenCommand(SimContext& ctx, const std::vector<std::string>& args,
                         std::string& error) {
    double x = 0, y = 0, units = 0;
    if (args.size() != 3 || !ParseNumberArg(args[0], x) || !ParseNumberArg(args[1], y) ||
        !ParseNumberArg(args[2], units)) {
        error =
            "usage: scrollscreen X Y UNITS (pixels from the top-left corner; units > 0 "
            "towards the list's end)";
        return false;
    }
    float height = static_cast<float>(platform::Screen::height());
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
    error = platform::TapObject(args[0], at);
    if (!error.empty()) return false;
    // Reported as tapscreen takes it, rows from the top.
    float height = static_cast<float>(platform::Screen::height());
    ctx.EmitJson({{"path", args[0]}, {"tapscreen", {at.x, height - at.y}}});
    ctx.Frames(1);  // the press is routed at the start of the next frame
    return true;
}

bool TapCommand(SimContext&, const std::vector<std::string>& args, std::string& error) {
    if (!OnePath(args, error, "tap PATH")) return false;
    error = platform::TapPath(args[0]);
    return error.empty();
}

bool TextCommand(SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (!OnePath(args, error, "text PATH")) return false;
    std::optional<std::string> text = platform::TextAt(args[0]);
    if (!text) {
        error = "no label at \"" + args[0] + "\"";
        return false;
    }
    ctx.EmitJson({{"path", args[0]}, {"text", *text}});
    return true;
}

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
    RegisterSimCommand("text",
                       "text PATH - print the label's text as JSON (interface or scene path)",
                       TextCommand);
    RegisterSimCommand("shown", "shown PATH - print whether the object is shown in the hierarchy",
                       ShownCommand);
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
