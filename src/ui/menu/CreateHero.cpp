/*
 * Builds the screen where a new hero's class and difficulty are chosen, and starts the game with
 * them. The constructor creates the whole display tree with the Cleric preselected; taps then
 * change selected_class and selected_difficulty, the description and the target of the selection
 * frame, which a per-frame handler moves. Leaving by either button first puts up what comes next,
 * then calls release() to drop children and handlers, and finally removes the screen from its
 * parent. After release() the widget pointers are null, so the choosing methods must not run any
 * more.
 */
#include "ui/menu/CreateHero.h"

#include <algorithm>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "system/SoundManager.h"
#include "system/full_game.h"
#include "system/save_game.h"
#include "ui/Inventory.h"
#include "ui/MenuButtons.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/game_assembly.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/key_focus.h"

namespace {

// The field spans the whole stage width, and the text is placed within it. Touches are switched
// off so that this wide strip can't catch taps meant for something beneath it.
std::shared_ptr<platform::TextField> captionText(double y, const std::string& s, double size, uint32_t color) {
    auto t = std::make_shared<platform::TextField>(screen::width, 50, s, text::Common_name, size, color);
    t->y = y;
    t->touchable = false;
    return t;
}

// Gives nullptr when the atlas isn't loaded.
platform::TexturePtr heroIcon(const std::string& frame) {
    auto atlas = Game::assets.getTextureAtlas("hero_icons");
    return atlas ? atlas->getTexture(frame) : nullptr;
}

// Returns a reference to the language's own string, with the Cleric's text for any number that is
// neither of the other two.
const std::string& classText(uint32_t cls) {
    if (cls == Player::class_rogue) return lang::newgame_menu_berserker;
    if (cls == Player::class_huntress) return lang::newgame_menu_huntress;
    return lang::newgame_menu_cleric;
}

}  // namespace

CreateHero::CreateHero() : selected_class(Player::class_cleric) {
    name = "CreateHero";
    background = Inventory::makeBlackBG();
    background->alpha = 0.6;
    addChild(background);
    caption = captionText(10, lang::main_menu[0], 22, 0xFFC000);
    classCaption = captionText(50, lang::newgame_menu[1], 18, 0xFFFFFF);
    addChild(caption);
    addChild(classCaption);

    backButton = menu_buttons::longButton(lang::main_menu[5]);
    backButton->x = 10;
    backButton->y = screen::height - 10 - backButton->height();
    backButton->onTriggered = [this] { back(); };
    // The button isn't named "close", so without this mark Escape would not find it.
    key_focus::markClose(backButton);
    playButton = menu_buttons::longButton(lang::newgame_menu[0]);
    playButton->x = screen::width - 10 - playButton->width();
    playButton->y = backButton->y;
    playButton->onTriggered = [this] { play(); };
    addChild(backButton);
    addChild(playButton);

    difficulty = std::make_shared<platform::Button>(heroIcon("hardcore_on"), "", heroIcon("hardcore_on"));
    placeToggle();

    // The order must match the Player class numbers: cls picks the picture here, the place in
    // portrait_x and the entry in portraits, and is also what chooseClass() receives.
    const char* frames[] = {"berserker", "huntress", "cleric"};
    for (uint32_t cls = 0; cls < 3; ++cls) {
        auto portrait = std::make_shared<platform::Button>(heroIcon(frames[cls]), "", heroIcon(frames[cls]));
        portrait->x = portrait_x[cls];
        portrait->y = portraits_y;
        portrait->name = frames[cls];
        portrait->onTriggered = [this, cls] { chooseClass(cls); };
        // Without the full game, each portrait but the Cleric's is disabled, which leaves the
        // preselected class as the only choice.
        if (cls != Player::class_cleric && !full_game::on()) menu_buttons::disable(*portrait);
        addChild(portrait);
        portraits.push_back(portrait);
    }
    // Only hard difficulty is offered, unless the full game is on.
    if (!full_game::on()) menu_buttons::disable(*difficulty);

    const double below = portraits_y + portraits[Player::class_cleric]->height();
    // The shadow is the same text one unit lower (21 against 20) in a darker colour. It is added
    // to the screen before the white text, so it is drawn beneath it.
    descriptionShadow = std::make_shared<platform::TextField>(548, 80, "", text::Common_name, 14, 0x111111, true);
    descriptionShadow->alpha = 0.8;
    descriptionShadow->y = below + 21;
    description = std::make_shared<platform::TextField>(548, 80, "", text::Common_name, 14, 0xFFFFFF, true);
    description->y = below + 20;
    for (const auto& t : {descriptionShadow, description}) {
        t->x = (screen::width - 548) / 2.0;
        t->touchable = false;
        addChild(t);
    }
    // Set directly and not through chooseClass(), which would play the button sound as the screen
    // opens and needs the selection image that is created further down.
    setDescription(lang::newgame_menu_cleric);

    // The frame starts at the left edge and glides to the Cleric.
    selection = std::make_shared<platform::Image>(heroIcon("selection"));
    selection->y = portraits_y;
    // The frame lies above the portraits, so it must let taps through to the one it surrounds.
    selection->touchable = false;
    selection_target_x = portrait_x[Player::class_cleric];
    addChild(selection);
    onEnterFrame = [this] { glide(); };

    shown_.show(this, "CreateHero", [this](platform::ValueRecord& r) {
        r["selected_class"] = selected_class;
        r["selected_difficulty"] = selected_difficulty;
    });
}

// Shared by the constructor and toggleDifficulty(), so each new button gets its place and handler
// the same way. Call it after assigning difficulty; it adds the button as the topmost child.
void CreateHero::placeToggle() {
    difficulty->x = (screen::width - difficulty->width()) / 2;
    difficulty->y = screen::height - 10 - difficulty->height();
    difficulty->onTriggered = [this] { toggleDifficulty(); };
    addChild(difficulty);
}

// Every frame the frame covers half the way left to its portrait, and fades in by doubling.
void CreateHero::glide() {
    if (!selection) return;
    // From 200 units away the steps are 100, 50, 25 and so on, fast at first and then ever slower.
    selection->x += (selection_target_x - selection->x) / 2;
    // From 0.01 the alpha runs 0.02, 0.04, up to 0.64, and then 1.28 is cut to 1, seven frames in
    // all. Doubling can't leave zero, which is why chooseClass() starts at 0.01.
    if (selection->alpha < 1) selection->alpha = std::min(1.0, selection->alpha * 2);
}

void CreateHero::setDescription(const std::string& s) {
    descriptionShadow->text = s;
    description->text = s;
}

void CreateHero::chooseClass(uint32_t cls) {
    // Keeps the index into portrait_x within the three classes; cls is unsigned, so the upper
    // bound is enough.
    if (cls > Player::class_cleric) return;
    SoundManager::getInstance().playSFX("btn");
    setDescription(classText(cls));
    selection_target_x = portrait_x[cls];
    selected_class = cls;
    selection->alpha = 0.01;
}

void CreateHero::toggleDifficulty() {
    SoundManager::getInstance().playSFX("btn");
    const bool toHard = selected_difficulty == 0;
    // Remembered before the removal, because placeToggle() appends the new button at the end.
    // Putting it back at this index keeps the drawing order, with the selection frame still above
    // it.
    const size_t at = static_cast<size_t>(getChildIndex(difficulty.get()));
    difficulty->removeFromParent();
    // The pressed picture is the one of the other state, so holding the button previews what the
    // tap will switch to. Swapping the two needs a new button each time.
    difficulty = std::make_shared<platform::Button>(heroIcon(toHard ? "hardcore_on" : "hardcore_off"), "",
                                                    heroIcon(toHard ? "hardcore_off" : "hardcore_on"));
    placeToggle();
    setChildIndex(difficulty.get(), at);
    selected_difficulty = toHard ? 1 : 0;
    setDescription(toHard ? lang::newgame_menu[2] : lang::newgame_menu[3]);
}

void CreateHero::release() {
    // Stopped first, so that glide() isn't called on a screen being taken down. The resets then
    // drop the members' own references, which removeChildren() alone would leave holding the
    // objects.
    onEnterFrame = nullptr;
    removeChildren();
    portraits.clear();
    background.reset();
    selection.reset();
    caption.reset();
    classCaption.reset();
    descriptionShadow.reset();
    description.reset();
    backButton.reset();
    playButton.reset();
    difficulty.reset();
    shown_.hide();
}

void CreateHero::back() {
    SoundManager::getInstance().playSFX("btn");
    // The menu has to be added while this screen still has a parent, since after
    // removeFromParent() there would be no root to add it to.
    if (DisplayObject* root = parent()) root->addChild(std::make_shared<MainMenu>());
    release();
    removeFromParent();
}

void CreateHero::play() {
    SoundManager::getInstance().playSFX("btn");
    const uint32_t cls = selected_class, diff = selected_difficulty;
    // The game is built with the chosen values while this screen is still in place. Leaving the
    // parent comes last because it may drop the screen's last owner, after which no member may be
    // touched.
    if (Game* root = Game::current()) game_assembly::newGame(*root, cls, diff);
    release();
    save_game::setCanLoad(false);
    removeFromParent();
}
