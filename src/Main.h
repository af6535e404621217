#pragma once
// The application's root object: takes the host's focus and key events, makes the
// game's root `Game` on the host's stage and starts loading.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Game.h"
#include "platform/host.h"

// What `morvath` was asked to do on its command line.
struct MainOptions {
    std::optional<uint64_t> seed;
    std::string dataDir;   // empty: the user's data folder (a memory store when headless)
    std::string assetDir;  // empty: the default asset folder
    int windowWidth = 1296, windowHeight = 816;
    bool windowGiven = false;  // --window was given: it wins over the place kept from the last run
    bool fullscreen = false;
    bool headless = false;
    bool quiet = false;
    bool help = false;
    bool version = false;  // --version: print the version and build, and stop
    std::string script;
    std::string record;  // --record FILE: the session's input, written as a script
    // --new-game CLASS DIFFICULTY: skip the title screens.
    std::optional<std::pair<uint32_t, uint32_t>> newGame;
    // --continue: skip the title screens and continue the saved game.
    bool continueGame = false;
    // --full-game: the full game for this run, whatever the settings say.
    bool fullGame = false;
};

// Reads the arguments after the program's name; a text is the reason they are wrong.
std::variant<MainOptions, std::string> parseMainOptions(const std::vector<std::string>& args);
const char* mainUsage();

class Main {
public:
    // Takes over the host's events, puts a new Game on its stage and starts it.
    Main(platform::Host& host, const std::string& assetDir);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    void onFocusLost();
    void onFocusGained();
    void onKeyDown(platform::KeyEvent& e);

    Game& game() { return *game_; }
    const std::shared_ptr<Game>& gamePtr() const { return game_; }

private:
    platform::Host& host_;
    std::shared_ptr<Game> game_;
    bool awaitingFocus_ = false;
    bool musicWasPlaying_ = false;  // when the focus was lost
};
