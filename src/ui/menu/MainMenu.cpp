/*
 * Builds the main menu screen and runs what its five buttons start. The constructor applies the
 * stored sound switches, asks for the menu music, fills the button list and shows the screen's
 * stack entry. Actions that put another screen or a game in the menu's place get hold of the root
 * first, then release the parts and take the menu off. Settings instead opens as a child over the
 * menu, and its closing callback runs offerFullGame() again to settle whether Continue and
 * Achievements respond.
 */
#include "ui/menu/MainMenu.h"

#include "Game.h"
#include "lang.h"
#include "objects/effects/SparksSystem.h"
#include "platform/host.h"
#include "platform/record_store.h"
#include "system/SoundManager.h"
#include "system/full_game.h"
#include "system/save_game.h"
#include "system/settings_record.h"
#include "ui/MenuButtons.h"
#include "ui/menu/AchMenu.h"
#include "ui/menu/CreateHero.h"
#include "ui/menu/Settings.h"
#include "ui/menu/game_continue.h"
#include "ui/screen.h"

namespace {

// Stored "music" or "sound" exactly false switches that part off; the menu never
// switches anything on.
void applyStoredSwitches() {
    platform::RecordPtr settings = settings_record::record();
    SoundManager& sound = SoundManager::getInstance();
    const platform::Value music = platform::field(*settings, "music");
    const platform::Value effects = platform::field(*settings, "sound");
    if (music.isBool() && !music.asBool()) sound.allowMUSIC = false;
    if (effects.isBool() && !effects.asBool()) sound.allowSFX = false;
}

}  // namespace

MainMenu::MainMenu() {
    name = "MainMenu";
    logo = std::make_shared<platform::Image>(Game::assets.getTexture("logo"));
    logo->scaleX = logo->scaleY = 0.8;
    logo->y = 10;
    logo->x = (screen::width - logo->width()) / 2 - 5;
    logo->touchable = false;
    addChild(logo);

    // Comes before playMusic(), so that a stored false is already in allowMUSIC when the music is
    // asked for.
    applyStoredSwitches();
    SoundManager::getInstance().playMusic(SoundManager::music_menu_);

    // The string table's order is not the screen's: entries 1 and 2 change places, and so do 3 and
    // 4, so that labels[i] fits the button with btn_ index i.
    const std::string labels[] = {lang::main_menu[0], lang::main_menu[2], lang::main_menu[1], lang::main_menu[4],
                                  lang::main_menu[3]};
    for (size_t i = 0; i < 5; ++i) {
        auto button = menu_buttons::longButton(labels[i]);
        button->x = (screen::width - button->width()) / 2;
        // Rows fall at 100, 158, 216, 274 and 332.
        button->y = 100 + static_cast<double>(i) * 58;
        addChild(button);
        buttons.push_back(button);
    }
    buttons[btn_new_game]->onTriggered = [this] { newGame(); };
    buttons[btn_continue]->onTriggered = [this] { continueGame(); };
    buttons[btn_achievements]->onTriggered = [this] { openAchievements(); };
    offerFullGame();
    buttons[btn_settings]->onTriggered = [this] { openSettings(); };
    buttons[btn_exit]->onTriggered = [this] { exit(); };

    // Opened; whether it may be continued is read only for the full game (offerFullGame).
    platform::recordStore().get("morvath_save_2");
    SparksSystem& backdrop = SparksSystem::getInstance();
    backdrop.init();
    backdrop.getTop();
    shown_.show(this, "MainMenu", [this](platform::ValueRecord& r) {
        // release() empties the list, so without its buttons the entry adds no fields.
        if (buttons.size() <= btn_achievements) return;
        r["continue"] = buttons[btn_continue]->enabled();
        r["achievements"] = buttons[btn_achievements]->enabled();
    });
}

// Continuing and the achievements are offered with the full game only: Continue while a
// saved game may be continued and can be read. Otherwise both are dimmed and inert.
void MainMenu::offerFullGame() {
    const bool full = full_game::on();
    for (size_t i : {btn_continue, btn_achievements}) {
        // The save is looked at only for Continue and only with the full game on. A true answer
        // from whyNotContinue() refuses: with the full game on and no save to continue,
        // Achievements responds and Continue is dimmed.
        const bool offered = full && (i != btn_continue || !save_game::whyNotContinue());
        if (offered) {
            buttons[i]->setEnabled(true);
        } else {
            menu_buttons::disable(*buttons[i]);
        }
    }
}

void MainMenu::continueGame() {
    SoundManager::getInstance().playSFX("btn");
    // Fetched before the menu goes; after removeFromParent() only this local is used, as the menu
    // may no longer exist.
    Game* root = Game::current();
    release();
    removeFromParent();
    if (root) game_continue::continueGame(*root);
}

void MainMenu::release() {
    removeChildren();
    buttons.clear();
    logo.reset();
    settings.reset();
    shown_.hide();
}

void MainMenu::newGame() {
    SoundManager::getInstance().playSFX("btn");
    // The next screen is added while parent() still gives the root; after removeFromParent() there
    // would be none to ask.
    if (DisplayObject* root = parent()) root->addChild(std::make_shared<CreateHero>());
    release();
    removeFromParent();
}

void MainMenu::openSettings() {
    SoundManager::getInstance().playSFX("btn");
    // A second press while the settings are open only clicks.
    if (settings) return;
    settings = std::make_shared<Settings>();
    settings->onClosed = [this] {
        settings.reset();
        offerFullGame();  // the switch may have changed over the menu
    };
    addChild(settings);
}

void MainMenu::openAchievements() {
    SoundManager::getInstance().playSFX("btn");
    // Takes a function that makes a new menu, since this one is released right below.
    if (DisplayObject* root = parent()) AchMenu::open(*root, [] { return std::make_shared<MainMenu>(); });
    release();
    removeFromParent();
}

void MainMenu::exit() {
    SoundManager::getInstance().playSFX("btn");
    platform::quitApplication();
}
