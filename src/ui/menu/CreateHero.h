#pragma once
// The hero creation screen: the three class portraits with a gliding selection frame,
// the class's description, the difficulty toggle, Back and Play. As the game is offered
// today only the Cleric can be chosen and hard difficulty is preset: the Berserker and
// Huntress portraits and the toggle are dimmed and do not react, although their actions
// (chooseClass, toggleDifficulty) serve every class and both difficulties. With the full
// game on (system/full_game.h) all three portraits and the toggle respond.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "ui/ScreenStack.h"

class CreateHero : public platform::Sprite {
public:
    static constexpr double portraits_y = 100;
    // The portraits' x by class (Berserker, Huntress, Cleric).
    static constexpr double portrait_x[3] = {100, 276, 450};

    // Builds the screen with the Cleric chosen on hard difficulty; the caller adds it to the root.
    CreateHero();

    // A portrait's action: the class's description, the frame glides to its portrait and fades in.
    void chooseClass(uint32_t cls);
    // The toggle's action: hard becomes normal and back, with the difficulty's description.
    void toggleDifficulty();
    void back();
    // Assembles the game and leaves the root.
    void play();

    uint32_t selected_class;
    uint32_t selected_difficulty = 1;

    std::shared_ptr<platform::Image> background, selection;
    std::shared_ptr<platform::TextField> caption, classCaption, descriptionShadow, description;
    std::shared_ptr<platform::Button> backButton, playButton, difficulty;
    std::vector<std::shared_ptr<platform::Button>> portraits;  // by class
    double selection_target_x = 0;

private:
    ShownScreen shown_;
    void placeToggle();
    void glide();
    void setDescription(const std::string& s);
    void release();
};
