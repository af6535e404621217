#pragma once
// The modal message layer of a game: a portrait, a title, a text and up to three
// buttons over a dark veil, plus the fixed dialogs (pause, death, end of the game, the
// doors of the village's two shops) and the return to the main menu.
//
// Not drawn yet: the layer remembers the dialog on show (portrait, title, text) so that
// its callers are wired and can be checked; the panel, the buttons and the return to
// the menu come with the dialog screens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

class Dialog : public platform::Sprite {
public:
    using Handler = std::function<void()>;

    // Every newly built Dialog becomes the one getInstance returns. Make it with std::make_shared.
    Dialog();
    ~Dialog() override;
    // The current layer; builds one if there is none.
    static Dialog& getInstance();
    // The current layer, or nullptr (never builds one).
    static Dialog* current() { return current_; }

    // Shows a dialog; image_frame -1 shows no portrait.
    void dialog(int32_t image_frame, const std::string& title, const std::string& text_,
                Handler first_btn_funct = nullptr, const std::string& first_btn_text = "CLOSE",
                Handler second_btn_funct = nullptr, const std::string& second_btn_text = "",
                Handler third_btn_funct = nullptr, const std::string& third_btn_text = "");
    void pause();
    void dead();
    void dead_with_save();
    void gameOver();
    void openShopG(int32_t level_counter_max);
    void openShopH(int32_t level_counter_max);
    void closedialog();
    void close() { closedialog(); }

    // The dialog on show.
    bool shown = false;
    int32_t shown_image_frame = -1;
    std::string shown_title;
    std::string shown_text;

private:
    static Dialog* current_;
    static std::shared_ptr<Dialog> built_;  // the layer getInstance had to build itself
};
