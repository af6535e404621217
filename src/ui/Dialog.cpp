/*
 * Shows message dialogs with up to three buttons, kept on a stack so that a new one hides the one
 * beneath it until it closes. dialog() builds a record with veil, panel and buttons, starts the
 * panel's slide and pushes the record; closedialog() pops it and uncovers the next, while clear()
 * drops the whole stack. All three end in syncTop(), which copies the top record into plain
 * fields. The fixed dialogs further down choose texts and handlers for dialog(), and the shop ones
 * stock the shop first. The session holds the pointer through which the instance is found.
 */
#include "ui/Dialog.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "lang.h"
#include "system/SoundManager.h"
#include "system/save_game.h"
#include "ui/Inventory.h"
#include "ui/Shop.h"
#include "ui/MenuButtons.h"
#include "ui/menu/Settings.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/key_focus.h"
#include "session/game_session.h"

Dialog::Dialog() {
    name = "Dialog";
    // getInstance() relies on this registration: it makes the object and then reads it back
    // through session.dialog.
    GameSession::current().dialog = this;
    onEnterFrame = [this] { comeBackOnTop(); };
}

// A layer may rise above the dialogs while one is shown: the level-up screen that the last
// boss's death opens over the end of the game lifts the whole skill layer with its bar. Once
// that screen has closed and the dialog is the top screen again, the dialogs go back over
// every layer, so that the veil takes every tap.
void Dialog::comeBackOnTop() {
    if (stack_.empty() || !parent() || parent()->children().back().get() == this) return;
    const std::vector<ScreenStack::Entry> screens = ScreenStack::topFirst();
    // The owner is the address that dialog() gave to screen.show, so this holds only while the top
    // dialog is itself the front screen, not while another screen is open over it.
    if (!screens.empty() && screens.front().owner == stack_.back().get()) bringToFront();
}

Dialog::~Dialog() {
    // Another Dialog may have registered since, so only a pointer to this very object is cleared.
    if (GameSession* session = GameSession::find(); session && session->dialog == this) session->dialog = nullptr;
}

Dialog& Dialog::getInstance() {
    GameSession& session = GameSession::current();
    if (!session.dialog) session.dialogs = std::make_shared<Dialog>();
    return *session.dialog;
}

// Unlike getInstance(), this makes nothing and returns null when no dialog object is registered.
Dialog* Dialog::current() { return GameSession::current().dialog; }

namespace {

std::shared_ptr<platform::TextField> dialogText(double w, double h, const std::string& s, double size,
                                                uint32_t color) {
    auto t = std::make_shared<platform::TextField>(w, h, s, text::Common_name, size, color, true);
    t->hAlign = platform::HAlign::Left;
    t->touchable = false;
    return t;
}

}  // namespace

void Dialog::dialog(int32_t image_frame, const std::string& title, const std::string& text_, Handler first_btn_funct,
                    const std::string& first_btn_text, Handler second_btn_funct, const std::string& second_btn_text,
                    Handler third_btn_funct, const std::string& third_btn_text) {
    SoundManager::getInstance().playSFX("btn");
    // Only the first button's "CLOSE" is translated here; addButtons then recognises the
    // translated word and marks the button as the close button.
    const std::string first_text = first_btn_text == "CLOSE" ? lang::dialog_system[6] : first_btn_text;
    if (parent()) bringToFront();
    if (!stack_.empty()) {  // the dialog beneath waits, out of view, until this one closes
        stack_.back()->veil->visible = false;
        stack_.back()->panel->visible = false;
    }
    auto d = std::make_unique<Shown>();
    d->image_frame = image_frame;
    d->title = title;
    d->text = text_;
    buildPanel(*d);
    addButtons(*d, std::move(first_btn_funct), first_text, std::move(second_btn_funct), second_btn_text,
               std::move(third_btn_funct), third_btn_text);
    // In from below the stage, covering 40 % of the remaining way every frame.
    platform::Sprite* panel = d->panel.get();
    panel->y = screen::height;
    // The panel owns this handler, so it captures a raw pointer; a shared one would make the panel
    // keep itself alive.
    panel->onEnterFrame = [panel] {
        if (panel->y <= panel_rest_y) return;
        panel->y += (panel_rest_y - panel->y) / slide_share;
        if (panel->y - panel_rest_y < 0.5) panel->y = panel_rest_y;  // the last half pixel would take forever
    };
    // Moving the unique_ptr onto the stack leaves the record at the same address, so this pointer
    // stays good for the callback and as the screen's owner.
    const Shown* shown_dialog = d.get();
    d->screen.show(shown_dialog, "Dialog", [shown_dialog](platform::ValueRecord& r) {
        r["title"] = shown_dialog->title;
        r["text"] = shown_dialog->text;
        r["portrait"] = shown_dialog->image_frame;
        platform::Value buttons = platform::Value::newList();
        for (const std::string& b : shown_dialog->buttons) buttons.asList()->push_back(b);
        r["buttons"] = buttons;
    });
    stack_.push_back(std::move(d));
    syncTop();
}

// The veil, then the panel: its dark board, the portrait straddling its top edge, the
// title beside the portrait and the text under the title.
void Dialog::buildPanel(Shown& d) {
    d.veil = Inventory::makeBlackBG();
    d.veil->alpha = 0.6;
    addChild(d.veil);
    d.panel = std::make_shared<platform::Sprite>();
    d.panel->y = panel_rest_y;
    auto board = Inventory::makeBlackBG();
    if (board->texture() && board->texture()->height() > 0) board->scaleY = panel_rest_y / board->texture()->height();
    board->y = 0;
    board->alpha = 0.9;
    d.panel->addChild(board);
    double margin = 15;
    // A negative frame means no portrait, and the texts then start at the plain margin of 15. A
    // picture 48 wide takes 96 at double scale, which moves them to 15 + 96 + 15 = 126.
    if (d.image_frame > -1) {
        auto atlas = Game::assets.getTextureAtlas("monsters");
        d.portrait = std::make_shared<platform::Image>(atlas ? atlas->getTexture(std::to_string(d.image_frame)) : nullptr);
        d.portrait->scaleX = d.portrait->scaleY = 2;
        const platform::Rect own = d.portrait->ownBounds();
        d.portrait->x = margin;
        d.portrait->y = -own.height;  // twice the height, centred on the top edge
        d.portrait->touchable = false;
        d.panel->addChild(d.portrait);
        margin += 2 * own.width + 15;
    }
    auto title = dialogText(screen::width, 40, d.title, 22, 0xFFC000);
    title->x = margin;
    // The 40 high title box reaches from 20 above the panel's top edge to 20 below it, just where
    // the body text begins.
    title->y = -20;
    title->name = "title";
    d.panel->addChild(title);
    auto body = dialogText(screen::width - margin - 5, 134, d.text, 14, 0xFFFFFF);
    body->vAlign = platform::VAlign::Top;
    body->x = margin;
    body->y = 20;
    body->name = "text";
    d.panel->addChild(body);
    addChild(d.panel);
}

// A button appears only for a handler that is set; a label without one is ignored. Pressing a
// button does not close the dialog by itself, so a handler that should close it has to call
// closedialog().
void Dialog::addButtons(Shown& d, Handler first, const std::string& first_text, Handler second,
                        const std::string& second_text, Handler third, const std::string& third_text) {
    const bool none = !first && !second && !third;
    auto make = [&](Handler handler, const std::string& label, int position) {
        auto button = menu_buttons::longButton(label, 14);
        const double w = button->width(), h = button->height();
        // Negative is the left edge, positive the right edge and 0 the centre. First, second and
        // third therefore stand left, right and middle, while d.buttons keeps the order of
        // creation.
        button->x = position < 0 ? 15 : position > 0 ? screen::width - 15 - w : (screen::width - w) / 2;
        // The position is relative to the panel: once the panel rests at panel_rest_y, the
        // button's lower edge is 10 above the bottom of the stage.
        button->y = screen::height - panel_rest_y - 10 - h;
        button->onTriggered = std::move(handler);
        if (label == lang::dialog_system[6]) key_focus::markClose(button);  // a dialog's CLOSE is its close
        d.panel->addChild(button);
        d.buttons.push_back(label);
        return button;
    };
    if (none) {
        d.first_btn = make([this] { closedialog(); }, first_text, 0);
        // With no handlers the lone button closes the dialog whatever its label says, so it is
        // marked here without relying on the text.
        key_focus::markClose(d.first_btn);
        return;
    }
    if (first) d.first_btn = make(std::move(first), first_text, -1);
    if (second) d.second_btn = make(std::move(second), second_text, 1);
    if (third) d.third_btn = make(std::move(third), third_text, 0);
}

void Dialog::closedialog() {
    if (stack_.empty()) return;
    SoundManager::getInstance().playSFX("btn");
    // The record leaves the stack first, so that back() below is the dialog beneath; the local
    // pointer keeps it alive until the function ends.
    std::unique_ptr<Shown> d = std::move(stack_.back());
    stack_.pop_back();
    for (const auto& button : {d->first_btn, d->second_btn, d->third_btn}) {
        if (button) button->onTriggered = nullptr;
    }
    d->veil->removeFromParent();
    d->panel->removeFromParent();
    if (!stack_.empty()) {
        stack_.back()->veil->visible = true;
        stack_.back()->panel->visible = true;
    }
    syncTop();
}

// Unlike closedialog(), this plays no sound and uncovers no waiting dialog, since the settings
// screen and every dialog go together.
void Dialog::clear() {
    if (settings_) {
        settings_->removeFromParent();
        settings_.reset();
    }
    while (!stack_.empty()) {
        std::unique_ptr<Shown> d = std::move(stack_.back());
        stack_.pop_back();
        d->veil->removeFromParent();
        d->panel->removeFromParent();
    }
    syncTop();
}

void Dialog::syncTop() {
    const Shown* d = top();
    shown = d != nullptr;
    // -1 also stands for a dialog without a portrait, so `shown` is what tells an empty stack
    // apart.
    shown_image_frame = d ? d->image_frame : -1;
    shown_title = d ? d->title : std::string();
    shown_text = d ? d->text : std::string();
}

// --- the fixed dialogs ---

void Dialog::pause() {
    // Opening the settings leaves this dialog on the stack, so it is still there when they close.
    dialog(-1, lang::dialog_system[5], ". . .", [this] { openSettings(); }, lang::upper(lang::main_menu[4]),
           [this] { closedialog(); }, lang::dialog_system[6], [this] { gotoMenu(); }, lang::dialog_system[7]);
}

void Dialog::dead() {
    dialog(-1, lang::dialog_system[0], lang::dialog_system[2], [this] { gotoMenuNoSave(); }, lang::dialog_system[7]);
}

// Same texts as dead(); the only difference is that the button leaves through gotoMenu() instead
// of gotoMenuNoSave().
void Dialog::dead_with_save() {
    dialog(-1, lang::dialog_system[0], lang::dialog_system[2], [this] { gotoMenu(); }, lang::dialog_system[7]);
}

void Dialog::gameOver() {
    dialog(-1, lang::dialog_system[1], lang::dialog_system[4], [this] { gotoMenuNoSave(); }, lang::dialog_system[7]);
}

void Dialog::openShopG(int32_t level_counter_max) {
    openShop(1, level_counter_max, 42, lang::lvl_maker[10], lang::lvl_maker[12]);
}

void Dialog::openShopH(int32_t level_counter_max) {
    openShop(2, level_counter_max, 43, lang::lvl_maker[9], lang::lvl_maker[11]);
}

// The shop's stock is made at every visit to the door, whether or not the hero goes in.
void Dialog::openShop(uint32_t type, int32_t level_counter_max, int32_t portrait, const std::string& keeper,
                      const std::string& words) {
    // The counter is clamped before the cast, because a negative number would turn into a huge
    // unsigned one: -5 and 0 both give 1, and 4 gives 5.
    Shop::getInstance().generateItems(type, static_cast<uint32_t>(std::max(0, level_counter_max) + 1));
    dialog(
        portrait, keeper, words,
        [this] {
            // The dialog goes first, so that it is off the stack before the shop opens.
            closedialog();
            Shop::getInstance().open();
        },
        lang::lvl_maker[13], [this] { closedialog(); }, lang::lvl_maker[14]);
}

void Dialog::openSettings() {
    // While a settings screen is open a second call does nothing; onClosed drops the pointer,
    // which lets the next call make a new one.
    if (settings_) return;
    settings_ = std::make_shared<Settings>(0.9);
    settings_->onClosed = [this] { settings_.reset(); };
    addChild(settings_);
}
