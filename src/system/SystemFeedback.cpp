/*
 * Passes requests from the rest of the game on to the log, dialog, inventory and minimap
 * singletons, so that callers such as the achievement keeper need no interface headers. It keeps
 * no state and looks the instance up again on every call.
 */
#include "system/SystemFeedback.h"

#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/Minimap.h"

namespace system_feedback {

Log* placeLog() {
    Log* log = &Log::getInstance();
    log->x = 2;
    return log;
}

void log(const std::string& line) { Log::getInstance().AddMessage(line); }

void log(const std::string& line, uint32_t color) { Log::getInstance().AddMessage(line, color); }

void openShop(bool weapons, int32_t depth) {
    if (weapons)
        Dialog::getInstance().openShopG(depth);
    else
        Dialog::getInstance().openShopH(depth);
}

void dialog(int32_t face, const std::string& title, const std::string& text) {
    Dialog::getInstance().dialog(face, title, text);
}

void minimapUpdate() { Minimap::getInstance().Update(); }

void minimapRebuild() {
    Minimap::getInstance().reInit();
    Minimap::getInstance().Update();
}

// The result is nullptr while no Inventory exists, so callers must test it; the check comes first
// so that getInstance is not called in that case.
platform::DisplayObject* previewLayer() { return Inventory::exists() ? &Inventory::getInstance() : nullptr; }

bool takeIntoBag(const ItemPtr& item) { return Inventory::getInstance().addItem(item, false); }

std::shared_ptr<platform::Image> blackBackdrop() { return Inventory::makeBlackBG(); }

}  // namespace system_feedback
