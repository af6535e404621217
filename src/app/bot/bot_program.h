#pragma once
// The whole program in this process, as `morvath --headless` runs it: a headless host,
// Main, the compiled assets, a memory record store and a silent sound device. Clients
// (the automatic player, the monkey) act on it only through input given to the host, as
// script commands; every command is kept, so that a run can be written out as a script
// that `morvath --headless --seed S --script FILE` plays back to the same state.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Main.h"
#include "platform/display/DisplayObject.h"
#include "platform/headless/script.h"
#include "platform/host.h"

namespace bot {

struct ProgramOptions {
    uint64_t seed = 1;
    std::string assetDir;  // empty: the default asset folder
    // Start a game of this class and difficulty when loading ends, as --new-game does.
    std::optional<std::pair<uint32_t, uint32_t>> newGame;
    // Or continue the saved game of these stored records (name -> stored text) when
    // loading ends, as --continue does on a data folder holding them.
    std::map<std::string, std::string> records;
    bool continueGame = false;
    // How the records were made, for the transcript's first lines.
    std::string recordsMadeBy;
};

class Program {
public:
    explicit Program(const ProgramOptions& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Host& host() { return *host_; }
    Main& app() { return *app_; }

    // Runs one command on the host (and keeps it for the transcript).
    void run(const platform::ScriptCommand& command);
    void tap(double x, double y);
    void frames(uint32_t n);
    void key(uint32_t code);
    bool quit() const { return host_->quitRequested(); }

    // The commands run so far as a script, with the line that plays it back first.
    std::string transcript() const;
    // A moment worth a look: the transcript takes a shot NAME.png and a dump NAME.json here.
    void mark(const std::string& name) { marks_.emplace_back(commands_.size(), name); }
    size_t commandsRun() const { return commands_.size(); }
    // Inputs given so far (every command but a wait), and the last one as a script line.
    uint64_t inputsGiven() const { return inputs_; }
    std::string lastInput() const;

    // The centre of the visible, touchable object of that name on the stage (the first
    // one found, top of the display first), in stage units.
    std::optional<platform::Point> find(const std::string& name) const;
    // Taps it; false when it is not shown.
    bool tapNamed(const std::string& name);
    // Taps the centre of an object's bounds on the stage.
    void tapObject(const platform::DisplayObject& object);

private:
    ProgramOptions options_;
    std::unique_ptr<platform::Host> host_;
    std::unique_ptr<Main> app_;
    std::vector<platform::ScriptCommand> commands_;
    uint64_t inputs_ = 0;
    std::vector<std::pair<size_t, std::string>> marks_;  // before command index
    size_t last_input_ = SIZE_MAX;  // index into commands_
};

// Whether the object and all its ancestors are visible and touchable, and it is on stage.
bool reachable(const platform::DisplayObject& object);

}  // namespace bot
