#include "ui/Dialog.h"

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

// The fixed dialogs and the shop doors come with the dialog screens.
void Dialog::pause() {}
void Dialog::dead() {}
void Dialog::dead_with_save() {}
void Dialog::gameOver() {}
void Dialog::openShopG(int32_t) {}
void Dialog::openShopH(int32_t) {}
