/*
 * Shows the two language flags and, once one is pressed, sets the language and puts the main menu
 * in its own place.
 */
#include "ui/menu/SetLang.h"

#include "Game.h"
#include "lang.h"
#include "system/SoundManager.h"
#include "ui/MenuButtons.h"
#include "ui/menu/MainMenu.h"
#include "ui/screen.h"
#include "ui/text.h"

SetLang::SetLang() {
    name = "SetLang";
    caption = std::make_shared<platform::TextField>(screen::width, 50, "SELECT LANGUAGE", text::Common_name, 22, 0xFFFFFF);
    caption->y = 10;
    caption->touchable = false;
    addChild(caption);
    // Flags at half size, side by side around the stage's middle, English first.
    const char* flags[] = {"reino_unido", "rusia"};
    const int32_t languages[] = {lang::_LANG_ENGLISH, lang::_LANG_RUSSIAN};
    for (int i = 0; i < 2; ++i) {
        auto flag = menu_buttons::pictureButton(flags[i], flags[i], "", 16);
        flag->scaleX = flag->scaleY = 0.5;
        const double w = flag->width(), h = flag->height();
        // 2 * w / 2 is half the joint width of both flags, so the first ends at the middle and the
        // second starts there: with w = 60 they stand 60 left of it and exactly on it.
        flag->x = screen::width / 2.0 - 2 * w / 2 + i * w;
        flag->y = (screen::height - h) / 2;
        flag->name = flags[i];
        const int32_t language = languages[i];
        flag->onTriggered = [this, language] { choose(language); };
        addChild(flag);
        (i == 0 ? english : russian) = flag;
    }
    shown_.show(this, "SetLang");
}

void SetLang::choose(int32_t language) {
    SoundManager::getInstance().playSFX("btn");
    // Must come before the menu is made, as MainMenu takes its labels from the string tables in
    // its constructor.
    lang::SetLang(language);
    if (DisplayObject* root = parent()) root->addChild(std::make_shared<MainMenu>());
    removeChildren();
    english.reset();
    russian.reset();
    caption.reset();
    shown_.hide();
    removeFromParent();
}
