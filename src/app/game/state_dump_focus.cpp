// The keyboard focus in the script's dump.
#include "app/game/state_dump.h"
#include "platform/display/Button.h"
#include "platform/host.h"
#include "ui/ScreenStack.h"
#include "ui/key_focus.h"

namespace {

// "key_focus": null over the map (where the keys walk), else what Enter would press there:
// its name and a button's label, and whether the frame shows it.
void key_focus_section(nlohmann::json& out) {
    platform::Host* host = platform::Host::current();
    const std::string top = ScreenStack::topName();
    platform::DisplayObject* target = host && !top.empty() && top != "Game" ? key_focus::focused(host->stage()) : nullptr;
    if (!target) {
        out["key_focus"] = nullptr;
        return;
    }
    const auto* button = dynamic_cast<const platform::Button*>(target);
    out["key_focus"] = {{"name", target->name},
                        {"label", button ? button->label() : std::string()},
                        {"shown", key_focus::frameShown()}};
}

}  // namespace

MORVATH_DUMP_SECTION(key_focus_section);
