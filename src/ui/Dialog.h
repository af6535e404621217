#pragma once
// The modal message layer of a game: a portrait, a title, a text and up to three
// buttons on a panel that slides up over a dark veil, plus the fixed dialogs (pause,
// death, end of the game, the doors of the village's two shops) and the return to the
// main menu, which tears the game down.
//
// Dialogs stack: one opened while another is shown (a boss's greeting and the hero's
// death in one monster turn) covers it; each closes by its own buttons, and the one
// beneath comes back into view. The fields shown_* always describe the top dialog.
//
//     Dialog::getInstance().dialog(41, lang::lvl_maker[8], lang::lvl_maker[4]);  // one CLOSE button
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "ui/ScreenStack.h"

class Settings;

class Dialog : public platform::Sprite {
public:
    using Handler = std::function<void()>;

    // Where the panel's origin comes to rest: the panel covers the lower half of the stage.
    static constexpr double panel_rest_y = 204;
    static constexpr double slide_share = 2.5;  // each frame covers 1 / 2.5 of the way left

    // Every newly built Dialog becomes the one getInstance returns. Make it with std::make_shared.
    Dialog();
    ~Dialog() override;
    // The current layer; builds one if there is none.
    static Dialog& getInstance();
    // The current layer, or nullptr (never builds one).
    static Dialog* current();

    // Shows a dialog over any already shown; image_frame -1 shows no portrait. A button
    // whose handler is absent is not made; with no handler at all one centred button
    // (first_btn_text) closes the dialog. A first text of "CLOSE" is shown translated.
    void dialog(int32_t image_frame, const std::string& title, const std::string& text_,
                Handler first_btn_funct = nullptr, const std::string& first_btn_text = "CLOSE",
                Handler second_btn_funct = nullptr, const std::string& second_btn_text = "",
                Handler third_btn_funct = nullptr, const std::string& third_btn_text = "");
    void pause();
    void dead();
    void dead_with_save();
    void gameOver();
    // The shops' doors: the shop's stock is made anew before the door is shown.
    void openShopG(int32_t level_counter_max);
    void openShopH(int32_t level_counter_max);
    // Closes the top dialog (nothing when none is shown).
    void closedialog();
    void close() { closedialog(); }
    // Button handlers that leave the game for the main menu, marking the saved game as
    // continuable (gotoMenu) or not (gotoMenuNoSave).
    void gotoMenu();
    void gotoMenuNoSave();
    // Tears the running game down, layer by layer, and shows a new main menu.
    static void clearAll();
    // Puts a settings screen over the dialogs, inside this layer.
    void openSettings();
    // Closes every dialog and the settings screen over them.
    void clear();

    // How many dialogs are shown (the top one in view, the others covered).
    size_t count() const { return stack_.size(); }
    // The settings screen opened over the dialogs, or nullptr.
    Settings* settings() const { return settings_.get(); }

    // The top dialog: its parts while it is on show (null when absent).
    struct Shown {
        int32_t image_frame = -1;
        std::string title, text;
        std::vector<std::string> buttons;  // labels: first, second, third as made
        std::shared_ptr<platform::Image> veil, portrait;
        std::shared_ptr<platform::Sprite> panel;
        std::shared_ptr<platform::Button> first_btn, second_btn, third_btn;
        ShownScreen screen;
    };
    const Shown* top() const { return stack_.empty() ? nullptr : stack_.back().get(); }

    // The dialog on show.
    bool shown = false;
    int32_t shown_image_frame = -1;
    std::string shown_title;
    std::string shown_text;

private:
    std::vector<std::unique_ptr<Shown>> stack_;  // bottom first
    std::shared_ptr<Settings> settings_;

    void comeBackOnTop();
    void buildPanel(Shown& d);
    void addButtons(Shown& d, Handler first, const std::string& first_text, Handler second,
                    const std::string& second_text, Handler third, const std::string& third_text);
    void syncTop();
    void openShop(uint32_t type, int32_t level_counter_max, int32_t portrait, const std::string& keeper,
                  const std::string& words);
    void leaveToMenu(bool canload);
};
