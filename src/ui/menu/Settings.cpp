/*
 * Shows the settings over whatever opened them and carries each change to the stored record and
 * the running parts. The constructor reads the record for the first labels and the zoom, then
 * places the controls and binds them. The music and sound toggles decide by the stored value, then
 * change label, SoundManager and record together. Both zoom steps end in zoomChanged(), which
 * updates the label, the record and the level if there is one. back() empties the screen and tells
 * the owner last.
 */
#include "ui/menu/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "lang.h"
#include "platform/record_store.h"
#include "system/SoundManager.h"
#include "system/full_game.h"
#include "system/settings_record.h"
#include "system/level_maker.h"
#include "ui/Inventory.h"
#include "ui/MenuButtons.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/key_focus.h"

namespace {

platform::ValueRecord& stored() { return *settings_record::record(); }

// True or absent means on.
bool storedOn(const char* key) {
    // Only a boolean false counts as off; a value of another type, such as the number 0, leaves
    // the switch on. MainMenu reads the same keys by the same rule.
    const platform::Value v = platform::field(stored(), key);
    return !(v.isBool() && !v.asBool());
}

void store(const char* key, const platform::Value& v) { settings_record::store(key, v); }

std::shared_ptr<platform::TextField> label(double w, double h, const std::string& s, double size, uint32_t color) {
    auto t = std::make_shared<platform::TextField>(w, h, s, text::Common_name, size, color);
    t->x = (screen::width - w) / 2;
    t->touchable = false;
    return t;
}

}  // namespace

// Written from the whole tenths, so that no locale puts a comma in it.
std::string Settings::zoomLabel(double zoom) {
    // Cut, not rounded: 1.25 gives 12 tenths and "x1.2", while 1.0 gives 10, which leaves no
    // remainder and so no decimal.
    const auto tenths = static_cast<int64_t>(std::trunc(zoom * 10));
    std::string label = "x";
    label += std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        label.push_back('.');
        label.push_back(static_cast<char>('0' + std::abs(tenths % 10)));
    }
    return label;
}

Settings::Settings(double alpha) {
    name = "Settings";
    const platform::Value z = platform::field(stored(), "zoom");  // within its bounds once checked
    // Without a stored number zoom_k keeps zoom_default. It has to be settled before zoomLabel()
    // reads it below.
    if (z.isNumber()) zoom_k = z.asNumber();

    background = Inventory::makeBlackBG();
    background->alpha = alpha;
    addChild(background);
    caption = label(screen::width, 50, lang::main_menu[4], 22, 0xFFC000);
    caption->y = 10;
    addChild(caption);

    // The labels lie in pairs, on before off: 0 and 1 for music, 2 and 3 for sound. The toggles
    // use the same indexes.
    musicButton = menu_buttons::longButton(lang::settings_menu[storedOn("music") ? 0 : 1]);
    soundButton = menu_buttons::longButton(lang::settings_menu[storedOn("sound") ? 2 : 3]);
    musicButton->y = 100;
    soundButton->y = 170;
    for (const auto& b : {musicButton, soundButton}) b->x = (screen::width - b->width()) / 2;
    musicButton->onTriggered = [this] { toggleMusic(); };
    soundButton->onTriggered = [this] { toggleSound(); };
    addChild(musicButton);
    addChild(soundButton);

    scaleHeading = label(250, 50, lang::settings_menu[4], 16, 0xFFFFFF);
    scaleHeading->y = 235;
    zoomValue = label(120, 50, zoomLabel(zoom_k), 14, 0xFFFFFF);
    zoomValue->y = 280;
    addChild(scaleHeading);
    addChild(zoomValue);

    // "+" and "-" at the two ends of the sound button's width, on either side of the value.
    const double left = screen::width / 2.0 - soundButton->width() / 2, right = screen::width / 2.0 + soundButton->width() / 2;
    plusButton = menu_buttons::smallButton("+");
    minusButton = menu_buttons::smallButton("-");
    plusButton->x = left;
    // x is the button's left edge, so its width is taken off to make the right edges meet.
    minusButton->x = right - minusButton->width();
    for (const auto& b : {plusButton, minusButton}) b->y = 280;
    plusButton->onTriggered = [this] { zoomIn(); };
    minusButton->onTriggered = [this] { zoomOut(); };
    addChild(plusButton);
    addChild(minusButton);

    // The full game's switch stands centred in the free column right of the buttons.
    fullGameButton = menu_buttons::longButton(lang::full_game_menu[full_game::on() ? 0 : 1]);
    // Half of the space left over goes on each side: with 300 free and a button 200 wide, it
    // begins 50 beyond right.
    fullGameButton->x = right + (screen::width - right - fullGameButton->width()) / 2;
    fullGameButton->y = musicButton->y;
    fullGameButton->onTriggered = [this] { toggleFullGame(); };
    addChild(fullGameButton);

    backButton = menu_buttons::longButton(lang::main_menu[5]);
    backButton->x = left;
    backButton->y = 350;
    backButton->onTriggered = [this] { back(); };
    key_focus::markClose(backButton);
    addChild(backButton);

    shown_.show(this, "Settings", [this](platform::ValueRecord& r) {
        // The callback reads the current values itself, so a toggle needs no second show().
        r["music"] = storedOn("music");
        r["sound"] = storedOn("sound");
        r["zoom"] = zoom_k;
        r["full_game"] = full_game::on();
    });
}

void Settings::toggleFullGame() {
    SoundManager::getInstance().playSFX("btn");
    // The main menu's own buttons are not touched here; its onClosed callback brings them up to
    // date when this screen closes.
    const bool now = !full_game::on();
    full_game::store(now);
    fullGameButton->setLabel(lang::full_game_menu[now ? 0 : 1]);
}

void Settings::toggleMusic() {
    SoundManager& sound = SoundManager::getInstance();
    if (storedOn("music")) {
        sound.playSFX("btn");
        musicButton->setLabel(lang::settings_menu[1]);
        sound.stopMusic();
        sound.allowMUSIC = false;
        store("music", false);
    } else {
        musicButton->setLabel(lang::settings_menu[0]);
        // Music is allowed again before playMusic() is called; the off branch goes the other way,
        // stopping the piece and then forbidding it.
        sound.allowMUSIC = true;
        store("music", true);
        sound.playSFX("btn");
        sound.playMusic(sound.music_playing, true);  // the current piece, from its beginning
    }
}

// The click is heard both ways: before effects go off, and after they come back.
void Settings::toggleSound() {
    SoundManager& sound = SoundManager::getInstance();
    if (storedOn("sound")) {
        sound.playSFX("btn");
        soundButton->setLabel(lang::settings_menu[3]);
        sound.allowSFX = false;
        store("sound", false);
    } else {
        soundButton->setLabel(lang::settings_menu[2]);
        sound.allowSFX = true;
        store("sound", true);
        sound.playSFX("btn");
    }
}

// The steps are taken in doubles, so from 1.1 six steps reach 1.7 and seven steps down
// reach a value just above 0.4.
void Settings::zoomIn() {
    // The limit is tested before the step, so a press at or past it changes and stores nothing.
    if (zoom_k >= zoom_upper) return;
    zoom_k += zoom_step;
    zoomChanged();
}

void Settings::zoomOut() {
    if (zoom_k <= zoom_lower) return;
    zoom_k -= zoom_step;
    zoomChanged();
}

void Settings::zoomChanged() {
    zoomValue->text = zoomLabel(zoom_k);
    store("zoom", zoom_k);
    // Null when no level exists, as over the main menu before a game; then only the label and the
    // record change.
    if (level_maker* level = level_maker::getInstance()) level->setZoom(zoom_k);
}

// Drops the children, the references to them, the stack entry and the place in the parent, in that
// order. The controls are null afterwards, so a closed screen is not reopened:
// MainMenu::openSettings() makes a new one.
void Settings::back() {
    SoundManager::getInstance().playSFX("btn");
    removeChildren();
    background.reset();
    caption.reset();
    scaleHeading.reset();
    zoomValue.reset();
    musicButton.reset();
    soundButton.reset();
    plusButton.reset();
    minusButton.reset();
    backButton.reset();
    fullGameButton.reset();
    shown_.hide();
    visible = false;
    removeFromParent();
    if (onClosed) {
        // Moved to a local because the owner may drop its last reference inside the call, as
        // MainMenu does with settings.reset(). That destroys this object and its onClosed member,
        // while the running function lives on in closed. Nothing may touch a member after the
        // call.
        auto closed = std::move(onClosed);
        onClosed = nullptr;
        closed();
    }
}
