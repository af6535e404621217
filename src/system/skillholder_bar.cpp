// The skill bar: one button per learned skill along the bottom of the stage, its icon
// dimmed while the skill cannot be fired and a text under it that counts down.
#include <string>

#include "Game.h"
#include "lang.h"
#include "system/skillholder.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {
constexpr double icon_size = 48;
constexpr double button_spacing = 100;
constexpr double text_top = 45;  // below the icon's top
constexpr double text_height = 24;
constexpr double text_width = screen::width / 6.0;
constexpr double disabled_alpha = 0.3;
}  // namespace

double skillholder::barX(size_t i, size_t n) {
    return screen::width / 2.0 - (double(n) - 1) * button_spacing / 2 + double(i) * button_spacing - icon_size / 2;
}

void skillholder::removeBar() {
    for (BarButton& b : bar_) {
        b.button->onTouch = nullptr;
        b.button->removeFromParent();
    }
    bar_.clear();
}

// The buttons stand on the bottom edge of the stage, 100 apart and centred. Drawing ticks
// every learned skill once, active or not.
void skillholder::drawBar() {
    removeBar();
    const size_t n = LEARNED_SKILLS.size();
    if (n == 0) return;  // the empty bar of a layer made before loading asks for no pictures
    const platform::TextureAtlasPtr atlas = Game::assets.getTextureAtlas("skills");
    for (size_t i = 0; i < n; ++i) {
        BarButton b;
        b.button = std::make_shared<platform::Sprite>();
        b.button->name = "skill_" + std::to_string(i);
        b.icon = std::make_shared<platform::Image>(atlas ? atlas->getTexture(std::to_string(LEARNED_SKILLS[i]->sprite_frame))
                                                         : nullptr);
        b.text = std::make_shared<platform::TextField>(text_width, text_height, "", text::Console_name, 11, 0xFFFFFF);
        b.text->x = (icon_size - text_width) / 2;
        b.text->y = text_top;
        b.text->alpha = 0.9;
        b.button->addChild(b.icon);
        b.button->addChild(b.text);
        b.button->x = barX(i, n);
        b.button->y = screen::height - (text_top + text_height);
        platform::Sprite* self = b.button.get();
        b.button->onTouch = [this, i, self](platform::TouchEvent& e) {
            const platform::Touch* t = e.getTouch(self);
            if (t && t->phase == platform::TouchPhase::Began) tapSkill(i);
        };
        addChild(b.button);
        bar_.push_back(b);
    }
    for (size_t i = 0; i < n; ++i) {
        LEARNED_SKILLS[i]->Update();
        refreshButton(i, true);
    }
}

// Active: the turns the effect still runs. Cooling: the attack turns still needed ("Enbl in
// N hits" after a turn, "Enable in N" right after a redraw). Ready: the skill's name.
void skillholder::refreshButton(size_t i, bool after_redraw) {
    if (i >= bar_.size() || i >= LEARNED_SKILLS.size()) return;
    const SkillBase& skill = *LEARNED_SKILLS[i];
    BarButton& b = bar_[i];
    b.button->alpha = skill.enabled ? 1 : disabled_alpha;
    if (skill.activated) {
        b.text->text = lang::skills[0] + std::to_string(skill.turnsLeft());
    } else if (!skill.enabled) {
        const std::string wait = std::to_string(skill.colddown - 1);
        b.text->text = after_redraw ? lang::skills[1] + wait : lang::skills[2] + wait + lang::skills[3];
    } else {
        b.text->text = skill.NAME;
    }
}
