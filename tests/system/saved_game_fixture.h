#pragma once
// A running game whose saved game is continued as from the main menu, in English at
// start and end whatever language a test turns to in between.
#include "lang.h"
#include "system/level/level_fixture.h"
#include "ui/Inventory.h"
#include "ui/menu/game_assembly.h"

class SavedGameFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        lang::SetLang(lang::_LANG_ENGLISH);
    }
    void TearDown() override {
        LevelFixture::TearDown();
        lang::SetLang(lang::_LANG_ENGLISH);
    }
    // The running game's inventory. A continued game has its own: hold no reference to the
    // one before across continueGame().
    static Inventory& inv() { return Inventory::getInstance(); }
    // The running game ends and the saved one is continued; the class the controller is
    // made with gives way to the stored one.
    void continueGame(uint32_t made_as = Player::class_huntress) {
        game_assembly::tearDown();
        level = game_assembly::makeLevel(true, made_as, 0);
    }
};
