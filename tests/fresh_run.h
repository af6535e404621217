#pragma once
// A test that starts as a freshly started program would: no game of another test, no log
// lines or shop stock of its, and a new hero allowed. The game's own teardown does the work,
// so a part it forgets to reset shows up here as a test that depends on the one before it.
//
// Put it first among a fixture's bases: the fixture's members that take a part of the game
// (`Inventory& inv = Inventory::getInstance();`) are then made in the test's own session.
#include "ui/menu/game_assembly.h"

namespace testing_support {

struct FreshRun {
    FreshRun() { game_assembly::endRun(); }
    ~FreshRun() { game_assembly::endRun(); }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
};

}  // namespace testing_support
