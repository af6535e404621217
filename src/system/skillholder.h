#pragma once
// The skill layer of a game: the learned skills, the skill bar, the level-up screen and
// the six skill flags that the turn controller and the monsters read.
//
// The layer belongs to the game session: each game makes its own, and the teardown clears
// it before the session lets it go. The class lists are built by init() from new level-1
// records; a learned skill is the very record of its list.
//
// Ticks. Update(hitmonster) ends every turn: active skills tick every turn, the cooldown
// of an inactive skill only on a turn with an attack. A tap on a bar button ticks every
// active skill once more, and every redraw of the bar ticks every learned skill once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/skills/SkillBase.h"
#include "objects/skills/SkillFlags.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/record_value.h"

class skillholder : public platform::Sprite, public SkillFlags {
public:
    // The running game's layer, created on first use (which runs init).
    static skillholder& getInstance();

    // Empties the learned list, lowers all six flags, builds the class lists afresh and
    // draws the (empty) bar.
    void init();
    // Removes the bar and any open level-up screen, empties the learned list, lowers the
    // flags and builds the class lists afresh; the next game reuses the layer.
    void clear();
    // The end-of-turn tick and bar refresh; hitmonster is true after a turn with an attack.
    void Update(bool hitmonster);
    // Ends every learned skill that is active (at every level change and save).
    void DeactivateAll();
    // The level-up: the hero calls it on each level gained, with its class. Heals 5,
    // raises the attributes and opens the level-up screen.
    void learn_skills(uint32_t player_class);

    // The learned list in its stored form (a list of skill records), for the saved game.
    platform::Value SaveSkills();
    // Rebuilds the learned list from a stored one and redraws the bar. Skills are found by
    // name in either language and take the stored level; a name that matches no skill is
    // skipped.
    void LoadSkills(const platform::Value& stored);

    // A touch beginning on bar button i (what its handler runs).
    void tapSkill(size_t i);
    // A touch beginning on offer i of the open level-up screen.
    void tapOffer(size_t i);

    // A fresh list of a class (class_rogue, class_huntress, class_cleric), as the lists
    // are built; empty for another class.
    static std::vector<SkillPtr> makeClassList(uint32_t player_class);

    static constexpr uint32_t skills_max_to_learn = 3;
    static constexpr uint32_t no_selection = 999;

    std::vector<SkillPtr> LEARNED_SKILLS;
    std::vector<SkillPtr> SKILL_LIST_ROGUE;
    std::vector<SkillPtr> SKILL_LIST_HUNTRESS;
    std::vector<SkillPtr> SKILL_LIST_CLERIC;

    bool opened = false;
    uint32_t selected_skill_index = no_selection;

    // The offers of the open level-up screen and the level choosing each one gives.
    std::vector<SkillPtr> SKILLS_LIST_SORTED_TO_LEARN;
    std::vector<uint32_t> SKILLS_LIST_SORTED_TO_LEARN_lvls;

    // One bar button: the icon with the text under it.
    struct BarButton {
        std::shared_ptr<platform::Sprite> button;
        std::shared_ptr<platform::Image> icon;
        std::shared_ptr<platform::TextField> text;
    };
    const std::vector<BarButton>& barButtons() const { return bar_; }

    // The pieces of the open level-up screen (null while closed), for tests and tools.
    struct LevelUpScreen {
        std::shared_ptr<platform::Sprite> root;  // backdrop, panel and everything on it
        std::shared_ptr<platform::Image> panel;
        std::shared_ptr<platform::Image> selection;
        std::shared_ptr<platform::TextField> description;
        std::vector<std::shared_ptr<platform::Sprite>> offers;
        std::vector<std::shared_ptr<platform::TextField>> offerNames, offerLabels;
        std::vector<std::shared_ptr<platform::TextField>> statGains;  // "+N" of strength, agility, intelligence
    };
    const LevelUpScreen& levelUpScreen() const { return screen_; }

    // The text an offer shows under its name: "UPGRADE " + level + "LVL" or "NOT LEARNED".
    static std::string offerLabel(uint32_t level);
    // Offer i's top-left corner on the stage, three to a row.
    static double offerX(size_t i);
    static double offerY(size_t i);
    // The left edge of bar button i of n.
    static double barX(size_t i, size_t n);

private:
    void lowerFlags();
    void resetLists();
    void drawBar();
    void removeBar();
    void refreshButton(size_t i, bool after_redraw);
    void makeOffers(uint32_t player_class);
    void openLevelUp(uint32_t player_class);
    void closeLevelUp();
    void buildPanel(const uint32_t gains[3]);
    void buildOffer(size_t i);
    void fadeSelection();
    void choose(size_t i);
    bool isLearned(const SkillBase& skill) const;

    std::vector<BarButton> bar_;
    LevelUpScreen screen_;
};
