// Leaving a game to the main menu and starting another leaves nothing of the first behind:
// with the same seed and the same taps the second game's dump is the first game's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game/state_dump.h"
#include "ui/menu/title_fixture.h"

namespace {

class SecondGame : public TitleFlow {
protected:
    // From hero creation: Play with the random source seeded afresh, the story closed,
    // then a walk up the road, through the church door and a few steps on depth 1.
    nlohmann::json playFromHeroCreation() {
        MathExtra::seed(2024);
        play();
        frames(16);
        dialogCentre();
        const int steps[][2] = {{1, -1}, {1, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1},
                                {1, 1},  {0, 1},  {-1, 0}, {0, 0},  {1, 0},  {0, 1}};
        for (const auto& s : steps) tap(324 + s[0] * 48, 204 + s[1] * 48, 16);
        nlohmann::json dump = stateDump(*host);
        // The frame count and the sound channels' running numbers belong to the run, not the game.
        dump.erase("frame");
        dump.erase("sounds");
        return dump;
    }
};

}  // namespace

TEST_F(SecondGame, PlaysExactlyAsTheFirstWithTheSameSeedAndTaps) {
    chooseEnglish();
    menuEntry(0);
    frames(10);
    const nlohmann::json first = playFromHeroCreation();
    ASSERT_EQ(first["depth"], 1) << "the walk reached the dungeon";
    ASSERT_FALSE(first["monsters"].empty());

    // Some play that the second game must not inherit: a wound, a dialog left open over a
    // pause menu, a zoom of the map.
    level_maker::getInstance()->setZoom(1.5);
    Dialog::getInstance().dialog(7, "Butcher", "FRESH MEAT...");
    Dialog::getInstance().pause();
    frames(20);
    tap(324, 376);  // MAIN MENU
    ASSERT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    menuEntry(0);
    frames(10);
    const nlohmann::json second = playFromHeroCreation();
    EXPECT_EQ(second, first) << "first:\n" << first.dump(1).substr(0, 3000) << "\nsecond:\n" << second.dump(1).substr(0, 3000);
}
