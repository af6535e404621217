#include "ui/Dialog.h"

#include "lang.h"
#include "ui/Shop.h"

Dialog* Dialog::current_ = nullptr;
std::shared_ptr<Dialog> Dialog::built_;

Dialog::Dialog() { current_ = this; }

Dialog::~Dialog() {
    if (current_ == this) current_ = nullptr;
}

Dialog& Dialog::getInstance() {
    if (!current_) built_ = std::make_shared<Dialog>();
    return *current_;
}

void Dialog::dialog(int32_t image_frame, const std::string& title, const std::string& text_, Handler,
                    const std::string&, Handler, const std::string&, Handler, const std::string&) {
    shown = true;
    shown_image_frame = image_frame;
    shown_title = title;
    shown_text = text_;
}

void Dialog::closedialog() {
    shown = false;
    shown_image_frame = -1;
    shown_title.clear();
    shown_text.clear();
}

// The fixed dialogs show their texts; their buttons (the settings, the return to the
// menu) come with the dialog screens.
void Dialog::pause() { dialog(-1, lang::dialog_system[5], ". . ."); }
void Dialog::dead() { dialog(-1, lang::dialog_system[0], lang::dialog_system[2]); }
void Dialog::dead_with_save() { dialog(-1, lang::dialog_system[0], lang::dialog_system[2]); }
void Dialog::gameOver() { dialog(-1, lang::dialog_system[1], lang::dialog_system[4]); }
// Until the keepers' dialogs are drawn, a door opens its shop at once with the stock the
// dialog gives it: the keeper's goods for the deepest level reached.
void Dialog::openShopG(int32_t level_counter_max) {
    Shop::getInstance().generateItems(Shop::shop_type_armory, static_cast<uint32_t>(level_counter_max + 1));
    Shop::getInstance().open();
}
void Dialog::openShopH(int32_t level_counter_max) {
    Shop::getInstance().generateItems(Shop::shop_type_potions, static_cast<uint32_t>(level_counter_max + 1));
    Shop::getInstance().open();
}
