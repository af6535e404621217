#include "ui/menu/AchMenu.h"

#include "Game.h"
#include "lang.h"
#include "system/Achivments.h"
#include "system/SoundManager.h"
#include "ui/Inventory.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/key_focus.h"

AchMenu* AchMenu::current_ = nullptr;

// The name fields of neighbouring groups overlap (each is 1.4 pictures wide, the groups 0.9
// of a group apart), so a name that filled its field on one line would run into the next
// one. A name of several words is put on two lines, broken at the blank nearest its middle.
std::string AchMenu::twoLines(const std::string& name) {
    const size_t middle = lang::charCount(name) / 2;
    size_t best = std::string::npos, best_distance = 0, chars = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if ((byte & 0xC0) == 0x80) continue;  // inside a letter
        if (name[i] == ' ') {
            const size_t distance = chars > middle ? chars - middle : middle - chars;
            if (best == std::string::npos || distance < best_distance) {
                best = i;
                best_distance = distance;
            }
        }
        ++chars;
    }
    if (best == std::string::npos) return name;
    std::string out = name;
    out[best] = '\n';
    return out;
}

std::shared_ptr<AchMenu> AchMenu::open(platform::DisplayObject& parent, MenuMaker makeMenu) {
    auto menu = std::make_shared<AchMenu>(std::move(makeMenu));
    parent.addChild(menu);
    return menu;
}

AchMenu::AchMenu(MenuMaker makeMenu) : makeMenu_(std::move(makeMenu)) {
    current_ = this;
    build();
    shown_.show(this, "Achievements", [this](platform::ValueRecord& r) {
        const std::vector<bool> on = lit();
        auto list = std::make_shared<platform::ValueList>(on.size());
        for (size_t i = 0; i < on.size(); ++i) (*list)[i] = platform::Value(static_cast<bool>(on[i]));
        r["lit"] = platform::Value(list);
    });
}

AchMenu::~AchMenu() {
    if (current_ == this) current_ = nullptr;
}

void AchMenu::build() {
    auto bg = Inventory::makeBlackBG();
    bg->alpha = background_alpha;
    addChild(bg);

    caption = std::make_shared<platform::TextField>(screen::width, 50, lang::main_menu[1], text::Common_name, 22,
                                                    0xFFC000);
    caption->y = 10;
    caption->touchable = false;
    addChild(caption);

    backButton = std::make_shared<platform::Button>(Game::assets.getTexture("pix_btn_light_mid"), lang::main_menu[5],
                                                    Game::assets.getTexture("pix_btn_light_mid_clicked"));
    backButton->labelField().font = text::Common_name;
    backButton->labelField().fontSize = 16;
    backButton->labelField().color = 0xFFFFFF;
    backButton->x = (screen::width - backButton->width()) / 2;
    backButton->y = screen::height - (48 + 20);
    backButton->onTriggered = [this] { back(); };
    key_focus::markClose(backButton);
    addChild(backButton);

    Achivments& keeper = Achivments::getInstance();
    keeper.load();
    const platform::TextureAtlasPtr atlas = Game::assets.getTextureAtlas("achives");
    for (size_t i = 0; i < Achivments::count; ++i) {
        auto group = std::make_shared<platform::Sprite>();
        auto picture = std::make_shared<platform::Image>(atlas ? atlas->getTexture(std::to_string(i + 1)) : nullptr);
        group->addChild(picture);
        const double pw = picture->texture() ? picture->texture()->width() : 0;
        const double ph = picture->texture() ? picture->texture()->height() : 0;
        // The names of the language in force: the keeper may have been built (by a dump, say)
        // before the language was chosen, and its copy would then be English.
        const std::string name = i < lang::ach_display.size() ? lang::ach_display[i] : "";
        auto title = std::make_shared<platform::TextField>(pw * 1.4, ph / 2, twoLines(lang::upper(name)), text::Common_name, 8,
                                                           0xFFFFFF);
        title->x = (pw - title->boxWidth) / 2;
        title->y = ph + 2;
        group->addChild(title);
        group->alpha = keeper.earned(i) ? 1 : dim_alpha;
        group->touchable = false;
        group->name = std::string("ach_") + Achivments::ach_names[i];
        groups.push_back(group);
        addChild(group);
    }
    placeGroups();
}

// One row while it fits; the group that would reach past the stage's width starts a second
// row, and every later group follows it there.
void AchMenu::placeGroups() {
    bool second_row = false;
    size_t first_of_row = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        platform::Sprite& g = *groups[i];
        const double w = g.width(), h = g.height();
        if (!second_row && left + 0.8 * w * static_cast<double>(i + 1) + left > screen::width) {
            second_row = true;
            first_of_row = i;
        }
        g.x = left + 0.9 * w * static_cast<double>(i - first_of_row);
        g.y = second_row ? top + h + row_gap : top;
    }
}

std::vector<bool> AchMenu::lit() const {
    std::vector<bool> out;
    for (const auto& g : groups) out.push_back(g->alpha == 1);
    return out;
}

void AchMenu::back() {
    const auto keep = self<AchMenu>();  // leaving the parent may drop the last owner
    SoundManager::getInstance().playSFX("btn");
    platform::DisplayObject* host = parent();
    if (host && makeMenu_) host->addChild(makeMenu_());
    shown_.hide();
    removeChildren();
    groups.clear();
    caption.reset();
    backButton.reset();
    if (current_ == this) current_ = nullptr;
    removeFromParent();
}
