#include "ui/menu/MainMenu.h"

#include "Game.h"
#include "lang.h"
#include "objects/effects/SparksSystem.h"
#include "platform/host.h"
#include "platform/record_store.h"
#include "system/SoundManager.h"
#include "ui/MenuButtons.h"
#include "ui/menu/AchMenu.h"
#include "ui/menu/CreateHero.h"
#include "ui/menu/Settings.h"
#include "ui/screen.h"

namespace {

// Stored "music" or "sound" exactly false switches that part off; the menu never
// switches anything on.
void applyStoredSwitches() {
    platform::RecordPtr settings = platform::recordStore().get("morvath_settings");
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

    applyStoredSwitches();
    SoundManager::getInstance().playMusic(SoundManager::music_menu_);

    const std::string labels[] = {lang::main_menu[0], lang::main_menu[2], lang::main_menu[1], lang::main_menu[4],
                                  lang::main_menu[3]};
    for (size_t i = 0; i < 5; ++i) {
        auto button = menu_buttons::longButton(labels[i]);
        button->x = (screen::width - button->width()) / 2;
        button->y = 100 + static_cast<double>(i) * 58;
        addChild(button);
        buttons.push_back(button);
    }
    buttons[btn_new_game]->onTriggered = [this] { newGame(); };
    // Continuing a saved game and the achievements are not offered yet.
    menu_buttons::disable(*buttons[btn_continue]);
    buttons[btn_achievements]->onTriggered = [this] { openAchievements(); };
    menu_buttons::disable(*buttons[btn_achievements]);
    buttons[btn_settings]->onTriggered = [this] { openSettings(); };
    buttons[btn_exit]->onTriggered = [this] { exit(); };

    platform::recordStore().get("morvath_save_2");  // opened; whether it may be continued is not read here
    SparksSystem& backdrop = SparksSystem::getInstance();
    backdrop.init();
    backdrop.getTop();
    shown_.show(this, "MainMenu");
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
    if (DisplayObject* root = parent()) root->addChild(std::make_shared<CreateHero>());
    release();
    removeFromParent();
}

void MainMenu::openSettings() {
    SoundManager::getInstance().playSFX("btn");
    if (settings) return;
    settings = std::make_shared<Settings>();
    settings->onClosed = [this] { settings.reset(); };
    addChild(settings);
}

void MainMenu::openAchievements() {
    SoundManager::getInstance().playSFX("btn");
    if (DisplayObject* root = parent()) AchMenu::open(*root, [] { return std::make_shared<MainMenu>(); });
    release();
    removeFromParent();
}

void MainMenu::exit() {
    SoundManager::getInstance().playSFX("btn");
    platform::quitApplication();
}
