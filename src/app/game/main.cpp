// `morvath`: the game in a window, or headless under a script.
#include <cstdlib>
#include <iostream>
#include <random>

#include "Main.h"
#include "build_info.h"
#include "app/game/continue_game.h"
#include "app/game/new_game.h"
#include "app/game/recording.h"
#include "app/game/state_dump.h"
#include "app/game/window.h"
#include "platform/asset_loader.h"
#include "platform/debug_log.h"
#include "platform/file_record_store.h"
#include "platform/headless/headless_sound.h"
#include "platform/headless/script.h"
#include "platform/read_file.h"
#include "platform/record_store.h"
#include "platform/text/fonts.h"
#include "system/MathExtra.h"
#include "system/full_game.h"
#include "ui/key_focus.h"
#include "ui/screen.h"


namespace {

// The longest script read, far beyond any kept play script (the longest is 7 KB)
// and room for the input of long monkey runs.
constexpr size_t kMaxScriptBytes = size_t(64) << 20;

// Leaves a callback in onStarted rather than starting a game here. Continuing wins when both
// options are set, and with neither the callback is left as it was.
void wireNewGame(Main& app, const MainOptions& o) {
    if (o.continueGame) {
        app.game().onStarted = [] { continueFromCommandLine(); };
        return;
    }
    if (!o.newGame) return;
    const auto [cls, difficulty] = *o.newGame;
    // The init-captures copy both numbers into the callback, so it does not depend on this
    // function's locals when it runs later.
    app.game().onStarted = [cls = cls, difficulty = difficulty] { startNewGameFromCommandLine(cls, difficulty); };
}

// Returns 2 when the script cannot be read or parsed, before any store, sound device or host is
// set up, and 1 when the recording fails. Otherwise the result is the script's own status.
int runHeadless(const MainOptions& o, const std::string& assetDir) {
    const platform::FileText text = platform::readRegularFile(o.script, kMaxScriptBytes);
    if (text.status != platform::FileText::Status::read) {
        std::cerr << "morvath: cannot read the script " << o.script
                  << (text.status == platform::FileText::Status::absent ? ": there is no such file" : ": it " + text.why)
                  << "\n";
        return 2;
    }
    const platform::ParsedScript script = platform::parseScript(text.text);
    if (script.error) {
        std::cerr << script.error->message(o.script) << "\n";
        return 2;
    }
    // Without --data-dir a scripted run never touches the player's own saves.
    if (!o.dataDir.empty()) platform::setRecordStore(std::make_unique<platform::FileRecordStore>(o.dataDir));
    auto sound = std::make_unique<platform::HeadlessSound>();
    const auto names = platform::AssetFolder(assetDir).soundNames();
    // The names must be handed over before the move below, which leaves this pointer empty.
    sound->setKnownSounds({names.begin(), names.end()});
    platform::setSoundDevice(std::move(sound));
    platform::loadFonts(assetDir);

    // Declared before the recorder and the app, which are both given it by reference, so it is
    // destroyed after them.
    platform::Host host(screen::width, screen::height);
    auto recorder = startRecording(host, o);
    // A null recorder is also the normal result when no recording was asked for, so the option
    // itself has to be checked to tell a failure apart.
    if (!o.record.empty() && !recorder) return 1;
    Main app(host, assetDir);
    wireNewGame(app, o);
    platform::ScriptHooks hooks;
    hooks.dump = [&host](const std::string& path) { return writeStateDump(host, path); };
    const int status = platform::runScript(host, script.commands, hooks, o.script);
    if (recorder && !recorder->close()) {
        std::cerr << "morvath: the recording " << o.record << " could not be written in full\n";
        // A failing script keeps its own status; only a run that would have returned 0 turns into
        // 1 here.
        return status ? status : 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parseMainOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "morvath: " << *error << "\n" << mainUsage();
        return 2;
    }
    const MainOptions& o = std::get<MainOptions>(parsed);
    if (o.help) {
        std::cout << mainUsage();
        return 0;
    }
    if (o.version) {
        std::cout << "morvath " << MORVATH_VERSION << " (build " << MORVATH_BUILD << ")\n";
        return 0;
    }
    platform::DebugLog::setQuiet(o.quiet);
    // The parsed options are const, so the seed goes into a copy. Both run modes get this copy,
    // because startRecording needs the seed set.
    MainOptions run = o;
    run.seed = o.seed ? *o.seed : std::random_device{}();  // kept: a recording names it
    MathExtra::seed(*run.seed);
    full_game::setForRun(o.fullGame);
    key_focus::setOffered(true);  // the desktop shows where the keys are
    const std::string assetDir = o.assetDir.empty() ? platform::defaultAssetDir() : o.assetDir;
    if (!platform::AssetFolder(assetDir).unusable().empty()) {
        const char* env = std::getenv("MORVATH_ASSETS");
        // An empty MORVATH_ASSETS counts as not set, so the message treats the folder as named
        // only for a non-empty option or variable.
        const bool named = !o.assetDir.empty() || (env && *env);
        std::cerr << "morvath: " << platform::noAssetsMessage(assetDir, named) << "\n";
        return 1;
    }
    if (o.headless) return runHeadless(run, assetDir);
    return runWindow(run, assetDir, [&run](Main& app) { wireNewGame(app, run); });
}
