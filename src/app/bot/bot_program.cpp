/*
 * Runs the whole program in this process on a headless host and drives it with script commands.
 * The constructor clears what an earlier run left behind, installs records, sound and fonts, seeds
 * the random numbers and only then builds the host and Main. Inputs and waits are played on the
 * host and kept in commands_, from which transcript() writes a script. The record store, the sound
 * device and the game's singletons belong to the process, so only one Program may live at a time.
 */
#include "app/bot/bot_program.h"

#include "Game.h"
#include "app/game/continue_game.h"
#include "app/game/new_game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/effects/SparksSystem.h"
#include "platform/asset_loader.h"
#include "platform/headless/headless_sound.h"
#include "platform/record_store.h"
#include "platform/text/fonts.h"
#include "system/MathExtra.h"
#include "system/SoundManager.h"
#include "ui/Dialog.h"
#include "ui/ScreenStack.h"
#include "ui/menu/game_assembly.h"
#include "ui/screen.h"

namespace bot {

namespace {

// What a program that ran before left in the game's lasting singletons.
void forgetTheLastRun() {
    // The game's layers as a fresh process has them: no game session, no log or shop,
    // whatever ran in this process before.
    game_assembly::endRun();
    ScreenStack::clear();
    SoundManager::getInstance().clear();
    SparksSystem::getInstance().remove();
    SparksSystem::getInstance().removeFromParent();
}

// Searches depth first and skips a hidden or untouchable branch whole. An object's own name is
// tested after its children, so a child of the same name wins. The pointer returned is owned by
// the display tree.
const platform::DisplayObject* findIn(const platform::DisplayObject& o, const std::string& name) {
    if (!o.visible || !o.touchable) return nullptr;
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {  // the top first
        if (const platform::DisplayObject* found = findIn(**it, name)) return found;
    }
    return o.name == name ? &o : nullptr;
}

}  // namespace

// Walks upward from an object already at hand, so it needs no name, unlike the search by findIn().
bool reachable(const platform::DisplayObject& object) {
    if (!object.isOnStage()) return false;
    for (const platform::DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible || !o->touchable) return false;
    return true;
}

Program::Program(const ProgramOptions& options) : options_(options) {
    const std::string assets = options.assetDir.empty() ? platform::defaultAssetDir() : options.assetDir;
    forgetTheLastRun();
    auto store = std::make_unique<platform::MemoryRecordStore>();
    // The store is filled before it is installed and before Main exists, so the game finds all
    // records from its first read.
    for (const auto& [name, text] : options.records) store->setStoredText(name, text);
    platform::setRecordStore(std::move(store));
    auto sound = std::make_unique<platform::HeadlessSound>();
    const auto names = platform::AssetFolder(assets).soundNames();
    sound->setKnownSounds({names.begin(), names.end()});
    platform::setSoundDevice(std::move(sound));
    platform::loadFonts(assets);
    MathExtra::seed(options.seed);  // last, as the game's own main seeds: clearing above may draw
    host_ = std::make_unique<platform::Host>(screen::width, screen::height);
    app_ = std::make_unique<Main>(*host_, assets);
    // Continuing takes precedence over a new game. With neither set no hook is installed and the
    // program stays at its title after loading.
    if (options.continueGame) {
        app_->game().onStarted = [] { continueFromCommandLine(); };
    } else if (options.newGame) {
        const auto [cls, difficulty] = *options.newGame;
        // The copies in the capture list are needed: the hook runs after the constructor has
        // returned, and C++17 does not let a lambda capture structured bindings by name.
        app_->game().onStarted = [cls = cls, difficulty = difficulty] {
            startNewGameFromCommandLine(cls, difficulty);
        };
    }
}

Program::~Program() {
    // Dialogs are cleared while the game that showed them still exists.
    if (game_assembly::gameRunning()) Dialog::clearAll();
    // Main was built on a reference to the host and has to go first.
    app_.reset();
    host_.reset();
    forgetTheLastRun();
    // The language is shared by the process; without this the next program would start in the one
    // chosen during this run.
    lang::SetLang(lang::_LANG_ENGLISH);
    platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
}

void Program::run(const platform::ScriptCommand& command) {
    if (command.kind != platform::ScriptCommand::Kind::Wait) {
        ++inputs_;
        // Taken before the push, so the size is the index the command is about to get. Commands
        // are only ever appended, so the index stays valid.
        last_input_ = commands_.size();
    }
    commands_.push_back(command);
    platform::runScript(*host_, {command}, {}, "bot");
}

void Program::tap(double x, double y) {
    platform::ScriptCommand c;
    c.kind = platform::ScriptCommand::Kind::Tap;
    c.x = x;
    c.y = y;
    run(c);
}

void Program::frames(uint32_t n) {
    if (n == 0) return;
    // Consecutive waits are one line of the transcript.
    if (!commands_.empty() && commands_.back().kind == platform::ScriptCommand::Kind::Wait) {
        // Steps the host directly, as run() would append a second command. frames(2) followed by
        // frames(4) leaves one wait of 6. Stepping stops early once the program asks to quit.
        commands_.back().count += n;
        for (uint32_t i = 0; i < n && !host_->quitRequested(); ++i) host_->step();
        return;
    }
    platform::ScriptCommand c;
    c.kind = platform::ScriptCommand::Kind::Wait;
    c.count = n;
    run(c);
}

void Program::key(uint32_t code) {
    platform::ScriptCommand c;
    c.kind = platform::ScriptCommand::Kind::Key;
    c.count = code;
    run(c);
}

std::string Program::lastInput() const {
    // Before the first input the index is SIZE_MAX, which fails this test and gives an empty
    // string.
    return last_input_ < commands_.size() ? platform::formatScriptCommand(commands_[last_input_]) : std::string();
}

std::string Program::transcript() const {
    std::string out;
    if (!options_.recordsMadeBy.empty()) out += "# data folder: " + options_.recordsMadeBy + "\n";
    out += "# run: morvath --headless --seed " + std::to_string(options_.seed);
    if (options_.continueGame) out += " --data-dir DIR --continue";
    else if (!options_.records.empty()) out += " --data-dir DIR";
    else if (options_.newGame)
        out += " --new-game " + std::to_string(options_.newGame->first) + " " + std::to_string(options_.newGame->second);
    out += " --script FILE\n";
    size_t next_mark = 0;
    // Runs one past the last command, so a mark set after it is written too: with 3 commands, a
    // mark at index 3 follows the third. Marks are recorded in ascending order, so one cursor is
    // enough.
    for (size_t i = 0; i <= commands_.size(); ++i) {
        for (; next_mark < marks_.size() && marks_[next_mark].first == i; ++next_mark)
            out += "shot " + marks_[next_mark].second + ".png\ndump " + marks_[next_mark].second + ".json\n";
        if (i < commands_.size()) out += platform::formatScriptCommand(commands_[i]) + "\n";
    }
    return out;
}

std::optional<platform::Point> Program::find(const std::string& name) const {
    const platform::DisplayObject* o = findIn(host_->stage(), name);
    if (!o) return std::nullopt;
    const platform::Rect r = o->getBounds(&host_->stage());
    return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
}

bool Program::tapNamed(const std::string& name) {
    const auto at = find(name);
    if (!at) return false;
    tap(at->x, at->y);
    return true;
}

// Does not test whether the object can be touched; onDialog() asks reachable() first. The tap goes
// to a point on the stage, so anything lying over the centre would receive it instead.
void Program::tapObject(const platform::DisplayObject& object) {
    const platform::Rect r = object.getBounds(&host_->stage());
    tap(r.x + r.width / 2, r.y + r.height / 2);
}

}  // namespace bot
