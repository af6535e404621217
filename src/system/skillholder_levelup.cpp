// The level-up: the hero heals a little, gains attributes and picks a new skill or a
// level of a learned one on a modal screen. A first tap on an offer selects it (the frame
// and the description fade in), a second tap on it chooses it.
#include <string>
#include <typeinfo>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "system/SoundManager.h"
#include "system/SystemFeedback.h"
#include "system/skillholder.h"
#include "ui/ScreenStack.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr double offer_step_x = 93, offer_step_y = 86;
// Added once per frame, so a fade from 0 to 1 takes about twenty frames.
constexpr double fade_step = 0.05;

std::shared_ptr<platform::TextField> field(double w, double h, const std::string& s, double size, uint32_t color,
                                           platform::HAlign align = platform::HAlign::Left) {
    auto f = std::make_shared<platform::TextField>(w, h, s, text::Common_name, size, color);
    f->hAlign = align;
    return f;
}

std::shared_ptr<platform::Image> picture(const std::string& name) {
    return std::make_shared<platform::Image>(Game::assets.getTexture(name));
}

void place(platform::DisplayObject& o, double x, double y) {
    o.x = x;
    o.y = y;
}

}  // namespace

// The columns start at 344 - 139.5 = 204.5 and follow at 297.5 and 390.5. Offer 4 is in column 4 %
// 3 = 1 and row 4 / 3 = 1, so it stands at 297.5, 286.
double skillholder::offerX(size_t i) { return 344 - offer_step_x * 3 / 2 + offer_step_x * double(i % 3); }
double skillholder::offerY(size_t i) { return 200 + offer_step_y * double(i / 3); }

// An upgrade is offered at the learned level plus one, thus at least 2, which leaves 1 free to
// mean a new skill.
std::string skillholder::offerLabel(uint32_t level) {
    return level > 1 ? lang::levelup[2] + std::to_string(level) + lang::levelup[3] : lang::levelup[4];
}

void skillholder::learn_skills(uint32_t player_class) {
    if (Player* hero = Player::getInstance()) hero->GoHealth(5);
    SoundManager::getInstance().playSFX("snd_effect_armor");
    if (isOnStage()) bringToFront();
    // Must come before makeOffers(), because closing also empties the offer lists. A screen still
    // open from an earlier level goes away without a choice.
    closeLevelUp();  // no offer selected
    makeOffers(player_class);
    openLevelUp(player_class);
}

// Upgrades of learned skills first, in bar order; then, while there is room, the class's
// skills not learned yet, in list order.
void skillholder::makeOffers(uint32_t player_class) {
    // The two lists run in parallel: entry i of the second is the level for entry i of the first,
    // so they are filled and cleared together. For a huntress with Trap at level 1, below its
    // maximum, and Dodge at its maximum, the offers are Trap 2, CriticalShoot 1 and ShadowWalk 1.
    SKILLS_LIST_SORTED_TO_LEARN.clear();
    SKILLS_LIST_SORTED_TO_LEARN_lvls.clear();
    for (const SkillPtr& skill : LEARNED_SKILLS) {
        if (skill->skill_lvl < skill->skill_lvl_max) {
            SKILLS_LIST_SORTED_TO_LEARN.push_back(skill);
            SKILLS_LIST_SORTED_TO_LEARN_lvls.push_back(skill->skill_lvl + 1);
        }
    }
    // With all three places taken, only upgrades can be offered.
    if (LEARNED_SKILLS.size() >= skills_max_to_learn) return;
    const std::vector<SkillPtr>* list = player_class == Player::class_rogue      ? &SKILL_LIST_ROGUE
                                        : player_class == Player::class_huntress ? &SKILL_LIST_HUNTRESS
                                        : player_class == Player::class_cleric   ? &SKILL_LIST_CLERIC
                                                                                 : nullptr;
    if (!list) return;
    for (const SkillPtr& skill : *list) {
        if (!isLearned(*skill)) {
            SKILLS_LIST_SORTED_TO_LEARN.push_back(skill);
            SKILLS_LIST_SORTED_TO_LEARN_lvls.push_back(1);
        }
    }
}

void skillholder::openLevelUp(uint32_t player_class) {
    onEnterFrame = [this] { fadeSelection(); };
    opened = true;
    uint32_t gains[3] = {1, 1, 1};  // strength, agility, intelligence
    // The class number doubles as the index of the favoured attribute: class 0 gains 2, 1, 1. A
    // number above class_cleric keeps 1, 1, 1.
    if (player_class <= Player::class_cleric) ++gains[player_class];
    // The attributes are raised when the screen opens, not when a skill is chosen, so they stay
    // whatever becomes of the offers.
    if (Player* hero = Player::getInstance()) {
        hero->strength += gains[0];
        hero->agility += gains[1];
        hero->intelligence += gains[2];
    }
    // The panel comes first because it creates the root that the offers and the selection frame
    // are added to.
    buildPanel(gains);
    for (size_t i = 0; i < SKILLS_LIST_SORTED_TO_LEARN.size(); ++i) buildOffer(i);
    screen_.root->addChild(screen_.selection);  // over the offers, untouchable
    addChild(screen_.root);
    ScreenStack::show(this, "LevelUp", [this](platform::ValueRecord& r) {
        platform::Value offers = platform::Value::newList();
        for (size_t i = 0; i < SKILLS_LIST_SORTED_TO_LEARN.size(); ++i) {
            platform::Value offer = platform::Value::newRecord();
            (*offer.asRecord())["name"] = SKILLS_LIST_SORTED_TO_LEARN[i]->NAME;
            (*offer.asRecord())["label"] = offerLabel(SKILLS_LIST_SORTED_TO_LEARN_lvls[i]);
            offers.asList()->push_back(offer);
        }
        r["offers"] = offers;
        r["selected"] = selected_skill_index;
    });
}

// The dark backdrop takes every tap, so no turn is played behind the screen.
void skillholder::buildPanel(const uint32_t gains[3]) {
    // Starting from an empty set keeps the piece vectors aligned with the offer lists, index for
    // index.
    screen_ = LevelUpScreen{};
    screen_.root = std::make_shared<platform::Sprite>();
    screen_.root->name = "levelup";
    auto bg = system_feedback::blackBackdrop();
    bg->alpha = 0.7;
    screen_.root->addChild(bg);

    screen_.panel = picture("pix_inventory_bg");
    screen_.panel->alpha = 0.8;
    const double px = (screen::width - screen_.panel->width()) / 2, py = (screen::height - screen_.panel->height()) / 2;
    place(*screen_.panel, px, py);
    screen_.root->addChild(screen_.panel);

    auto icon = picture("level_up_icon");
    place(*icon, px + 60, py + 38);
    screen_.root->addChild(icon);
    // Without a texture the icon counts as 48 by 48, so the caption keeps its place.
    const double iconW = icon->texture() ? icon->width() : 48, iconH = icon->texture() ? icon->height() : 48;
    auto caption = field(200, 40, lang::levelup[0], 18, 0xFFA200);
    place(*caption, icon->x + iconW + 10, icon->y + iconH / 2 - 20 - 10);
    screen_.root->addChild(caption);

    // Indices into the stat names, in the order of gains; reordering one without the other would
    // put a gain beside the wrong attribute.
    const uint32_t labels[3] = {5, 6, 7};
    double lineY = icon->y + 30;
    for (size_t k = 0; k < 3; ++k, lineY += 20) {
        auto label = field(100, 22, lang::stats[labels[k]], 11, 0x0C85B2);
        place(*label, px + 130, lineY);
        auto gain = field(200, 22, std::string(1, '+').append(std::to_string(gains[k])), 11, 0xFFFFFF);
        place(*gain, px + 130 + 100, lineY);
        screen_.root->addChild(label);
        screen_.root->addChild(gain);
        screen_.statGains.push_back(gain);
    }
    const double panelW = screen_.panel->texture() ? screen_.panel->width() : 440;
    screen_.description = field(panelW - 50, 80, lang::levelup[1], 11, 0xFFFFFF, platform::HAlign::Center);
    screen_.description->vAlign = platform::VAlign::Top;
    // After the loop lineY is one step past the last row. With rows at py + 68, 88 and 108 it is
    // py + 128, and the sum gives py + 140, 10 below the last row's 22-high field.
    place(*screen_.description, px + 25, lineY - 20 + 22 + 10);
    screen_.root->addChild(screen_.description);

    screen_.selection = picture("selection");
    screen_.selection->alpha = 0;
    // The frame lies over the selected offer, so it must let the second tap through to the offer
    // beneath.
    screen_.selection->touchable = false;
}

void skillholder::buildOffer(size_t i) {
    const SkillBase& skill = *SKILLS_LIST_SORTED_TO_LEARN[i];
    auto offer = std::make_shared<platform::Sprite>();
    offer->name = "offer_" + std::to_string(i);
    const platform::TextureAtlasPtr atlas = Game::assets.getTextureAtlas("skills");
    offer->addChild(std::make_shared<platform::Image>(atlas ? atlas->getTexture(std::to_string(skill.sprite_frame))
                                                            : nullptr));
    auto name = field(150, 18, lang::upper(skill.NAME), 9, 0xFFFFFF, platform::HAlign::Center);
    // Centres the 150-wide field under the 48-wide icon: half of 48 less half of 150 is -51.
    place(*name, 24 - 75, 52);
    auto label = field(150, 18, offerLabel(SKILLS_LIST_SORTED_TO_LEARN_lvls[i]), 9, 0xFFFFFF, platform::HAlign::Center);
    place(*label, 24 - 75, 63);
    label->alpha = 0.5;
    offer->addChild(name);
    offer->addChild(label);
    place(*offer, offerX(i), offerY(i));
    // The handler keeps a raw pointer because a shared one, stored in the offer's own handler,
    // would make the offer own itself and never be freed.
    platform::Sprite* self = offer.get();
    offer->onTouch = [this, i, self](platform::TouchEvent& e) {
        const platform::Touch* t = e.getTouch(self);
        // Only the start of a touch counts; otherwise the later phases of the first tap could pass
        // for the second.
        if (t && t->phase == platform::TouchPhase::Began) tapOffer(i);
    };
    screen_.root->addChild(offer);
    screen_.offers.push_back(offer);
    screen_.offerNames.push_back(name);
    screen_.offerLabels.push_back(label);
}

void skillholder::tapOffer(size_t i) {
    if (!opened || i >= SKILLS_LIST_SORTED_TO_LEARN.size()) return;
    if (selected_skill_index == i) {
        choose(i);
        return;
    }
    platform::Image& frame = *screen_.selection;
    const double fw = frame.texture() ? frame.width() : 96, fh = frame.texture() ? frame.height() : 96;
    frame.alpha = 0;
    // Puts a 48-wide icon in the middle of a 96-wide frame, which overhangs it by 24 on each side,
    // and lifts the frame 2 more. For offer 0 at 204.5, 200 the frame goes to 180.5, 174.
    place(frame, offerX(i) - fw / 4, offerY(i) - fh / 4 - 2);
    selected_skill_index = uint32_t(i);
    SoundManager::getInstance().playSFX("btn");
    screen_.description->text = SKILLS_LIST_SORTED_TO_LEARN[i]->discription;
    // Reset along with the frame's alpha, since fadeSelection() raises both by the same step but
    // stops on the frame's alone.
    screen_.description->alpha = 0;
}

void skillholder::fadeSelection() {
    if (!opened || selected_skill_index == no_selection || !screen_.selection || screen_.selection->alpha >= 1) return;
    screen_.selection->alpha = std::min(1.0, screen_.selection->alpha + fade_step);
    screen_.description->alpha = std::min(1.0, screen_.description->alpha + fade_step);
}

// A new skill goes to the right end of the bar; a higher level upgrades the learned skill
// of the same class. The redraw of the bar then ticks every learned skill once.
void skillholder::choose(size_t i) {
    SoundManager::getInstance().playSFX("snd_effect_armor");
    const SkillPtr offered = SKILLS_LIST_SORTED_TO_LEARN[i];
    // The offered object itself joins the learned list, so its entry in the class list and the one
    // on the bar stay the same skill.
    if (SKILLS_LIST_SORTED_TO_LEARN_lvls[i] == 1) {
        LEARNED_SKILLS.push_back(offered);
    } else {
        for (const SkillPtr& learned : LEARNED_SKILLS)
            if (typeid(*learned) == typeid(*offered)) learned->Upgrade();
    }
    // Closing clears the offer lists, so it has to wait until the chosen skill and its level have
    // been read.
    closeLevelUp();
    drawBar();
}

// May be called with no screen open, as init() and LoadSkills() can do: the loop then has no
// offers and the null root is skipped. Handlers are dropped before the pieces are released, so an
// offer still held elsewhere no longer calls back into this layer.
void skillholder::closeLevelUp() {
    opened = false;
    for (const auto& offer : screen_.offers) offer->onTouch = nullptr;
    if (screen_.root) screen_.root->removeFromParent();
    screen_ = LevelUpScreen{};
    selected_skill_index = no_selection;
    SKILLS_LIST_SORTED_TO_LEARN.clear();
    SKILLS_LIST_SORTED_TO_LEARN_lvls.clear();
    onEnterFrame = nullptr;
    ScreenStack::hide(this);
}
