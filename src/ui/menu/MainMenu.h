#pragma once
// The main menu over the night backdrop: the logo and five long buttons. New Game opens
// the hero creation screen, Settings the settings screen over the menu, Exit quits.
// Continue and Achievements are shown dimmed and do not react, unless the full game is on
// (system/full_game.h): then Continue continues a saved game that may be continued, and
// Achievements opens the achievements screen.
#include <memory>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "ui/ScreenStack.h"

class Settings;

class MainMenu : public platform::Sprite {
public:
    static constexpr size_t btn_new_game = 0, btn_continue = 1, btn_achievements = 2, btn_settings = 3, btn_exit = 4;

    // Applies the stored sound switches, plays the menu music and brings the backdrop to
    // the top of the root; the caller adds the menu above it.
    MainMenu();

    void newGame();
    void openSettings();
    void exit();
    // The Achievements button's action, which does not run while the button is dimmed: the
    // achievements screen takes the menu's place, and its Back brings a new menu.
    void openAchievements();
    // The Continue button's action: the menu leaves and the saved game goes on.
    void continueGame();
    // Enables Continue and Achievements as the full game's switch and the saved game allow.
    void offerFullGame();

    std::shared_ptr<platform::Image> logo;
    std::vector<std::shared_ptr<platform::Button>> buttons;  // in the order of btn_*
    std::shared_ptr<Settings> settings;                       // while open over the menu

private:
    ShownScreen shown_;
    void release();
};
