#include "ui/Dialog.h"

#include "lang.h"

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
// menu) and the shops behind the doors come with the dialog screens and the shops.
void Dialog::pause() { dialog(-1, lang::dialog_system[5], ". . ."); }
void Dialog::dead() { dialog(-1, lang::dialog_system[0], lang::dialog_system[2]); }
void Dialog::dead_with_save() { dialog(-1, lang::dialog_system[0], lang::dialog_system[2]); }
void Dialog::gameOver() { dialog(-1, lang::dialog_system[1], lang::dialog_system[4]); }
void Dialog::openShopG(int32_t) { dialog(42, lang::lvl_maker[10], lang::lvl_maker[12]); }
void Dialog::openShopH(int32_t) { dialog(43, lang::lvl_maker[9], lang::lvl_maker[11]); }
