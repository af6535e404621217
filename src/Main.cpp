/*
 * Ties the host's window events to the game and turns the command line into options. The
 * constructor hooks the host, puts the game on its stage and starts it; the destructor undoes the
 * hooks and the stage entry. Losing the focus silences the music, stops drawing and changes the
 * frame rate, and gaining it reverses this, with awaitingFocus_ and musicWasPlaying_ carrying the
 * state between the two. Option parsing stands apart from that: it reads values, then switches,
 * then checks combinations, and gives back either the options or one error text.
 */
#include "Main.h"

#include "platform/arg_options.h"
#include "platform/arg_text.h"
#include "platform/debug_log.h"
#include "platform/keyboard.h"
#include "system/SoundManager.h"
#include "ui/keyboard_play.h"

Main::Main(platform::Host& host, const std::string& assetDir) : host_(host) {
    host_.setFrameRate(platform::Host::focusedFps);
    host_.onFocusLost = [this] { onFocusLost(); };
    host_.onKeyDown = [this](platform::KeyEvent& e) { onKeyDown(e); };
    // An empty folder name means the default one, so an --assets option that was not given can be
    // passed on as it is.
    game_ = std::make_shared<Game>(assetDir.empty() ? platform::defaultAssetDir() : assetDir);
    host_.stage().addChild(game_);
    host_.setRendering(true);
    game_->start();
}

Main::~Main() {
    // The handlers capture a bare this and the host outlives this object, so a later event would
    // call into a destroyed Main. onFocusGained is cleared too, because it is still set if the
    // program ends while unfocused.
    host_.onFocusLost = nullptr;
    host_.onFocusGained = nullptr;
    host_.onKeyDown = nullptr;
    game_->removeFromParent();
}

void Main::onFocusLost() {
    SoundManager& sound = SoundManager::getInstance();
    // Only a track that plays now comes back with the focus: a silent screen stays silent.
    if (!awaitingFocus_) musicWasPlaying_ = sound.musicChannel() != platform::noSoundChannel;
    // Must follow the channel check above, which asks what plays before the stop. On a second loss
    // without a gain between, that check is skipped, or the silence made here would overwrite the
    // remembered answer.
    sound.stopMusic();
    host_.setFrameRate(platform::Host::unfocusedFps);
    host_.setRendering(false);
    if (!awaitingFocus_) {  // listen once for the focus coming back
        awaitingFocus_ = true;
        host_.onFocusGained = [this] { onFocusGained(); };
    }
}

void Main::onFocusGained() {
    if (!awaitingFocus_) return;
    host_.setFrameRate(platform::Host::focusedFps);
    awaitingFocus_ = false;
    host_.onFocusGained = nullptr;
    host_.setRendering(true);
    SoundManager& sound = SoundManager::getInstance();
    // music_playing is read after stopMusic has run, so it has to keep its track across the stop.
    if (musicWasPlaying_) sound.playMusic(sound.music_playing);
    musicWasPlaying_ = false;
}

void Main::onKeyDown(platform::KeyEvent& e) {
    // Escape closes the screen on top through its close button; without one it is back.
    if (e.keyCode == platform::keys::escape && keyboard_play::press(e.keyCode)) return;
    switch (e.keyCode) {
        // Escape gets here only when keyboard_play::press found nothing to do with it; from then
        // on both keys are swallowed, so no default action follows.
        case platform::keys::escape:
        case platform::keys::back:
            e.preventDefault();
            e.stopImmediatePropagation();
            platform::DebugLog::write("Back key is pressed.");
            break;
        case platform::keys::menu: platform::DebugLog::write("Menu key is pressed."); break;
        case platform::keys::search: platform::DebugLog::write("Search key is pressed."); break;
        default: keyboard_play::press(e.keyCode); break;  // a desktop key stands for a tap
    }
}

const char* mainUsage() {
    return "usage: morvath [OPTIONS]\n"
           "  --seed N               repeatable run: seeds the game's random source\n"
           "  --data-dir DIR         where saved games and settings live\n"
           "  --assets DIR           a compiled asset folder to use instead of the built one\n"
           "  --window WxH           window size in pixels (default 1296x816)\n"
           "  --fullscreen           fill the screen\n"
           "  --headless             no window and no sound device (needs --script)\n"
           "  --script FILE          run the commands of FILE (with --headless)\n"
           "  --record FILE          write every input of the session to FILE, as a script\n"
           "                         that --headless --seed N --script FILE plays back\n"
           "  --new-game CLASS DIFF  start a game at once: class 0 Berserker, 1 Huntress, 2 Cleric\n"
           "                         (or their names), difficulty 0 normal or 1 hard\n"
           "  --continue             continue the saved game of the data folder at once\n"
           "  --full-game            offer the whole game for this run (Continue, every class and\n"
           "                         difficulty, achievements), as the settings' switch does\n"
           "  --quiet                no diagnostic lines on standard error\n"
           "  --version              the version and build of this program\n"
           "  --help                 this text\n";
}

namespace {

using platform::arg::UsageError;

// The options that take values, read before the switches so that a value spelt like a
// switch (a script named "--quiet") stays a value.
void readValues(platform::arg::Options& in, MainOptions& o) {
    if (const auto v = in.value("--seed")) {
        const auto seed = platform::arg::whole(*v, UINT64_MAX);
        if (!seed) throw UsageError("--seed needs a whole number, got '" + *v + "'");
        o.seed = *seed;
    }
    // Each row pairs an option with the field it fills, so a new path option needs only a row here
    // and a line in mainUsage.
    static const std::pair<const char*, std::string MainOptions::*> paths[] = {
        {"--data-dir", &MainOptions::dataDir},
        {"--assets", &MainOptions::assetDir},
        {"--script", &MainOptions::script},
        {"--record", &MainOptions::record},
    };
    for (const auto& [name, field] : paths) {
        const auto v = in.value(name);
        // An absent option leaves its field untouched, while an empty path is refused; later
        // checks can therefore read an empty field as "not given".
        if (v && v->empty()) throw UsageError(std::string(name) + " needs a path");
        if (v) o.*field = *v;
    }
    if (const auto v = in.value("--window")) {
        const auto size = platform::arg::size(*v);
        if (!size)
            throw UsageError("--window needs WxH, such as 1296x816, each side from 1 to " +
                             std::to_string(platform::arg::max_side) + ", got '" + *v + "'");
        o.windowWidth = size->width;
        o.windowHeight = size->height;
        // Tells a size that was asked for from the default, even when both are 1296x816.
        o.windowGiven = true;
    }
    if (const auto v = in.values("--new-game", 2)) {
        const std::string &cls_text = (*v)[0], &diff_text = (*v)[1];
        // The result is the position in the list, so "huntress hard" becomes the pair 1, 1, the
        // same numbers the usage text gives.
        const auto cls = platform::arg::choice(cls_text, {"berserker", "huntress", "cleric"});
        if (!cls) throw UsageError("--new-game: class must be 0, 1, 2, berserker, huntress or cleric, got '" + cls_text + "'");
        const auto diff = platform::arg::choice(diff_text, {"normal", "hard"});
        if (!diff) throw UsageError("--new-game: difficulty must be 0, 1, normal or hard, got '" + diff_text + "'");
        o.newGame = std::make_pair(*cls, *diff);
    }
}

void readSwitches(platform::arg::Options& in, MainOptions& o) {
    static const std::pair<const char*, bool MainOptions::*> switches[] = {
        {"--help", &MainOptions::help},           {"-h", &MainOptions::help},
        {"--version", &MainOptions::version},
        {"--headless", &MainOptions::headless},   {"--fullscreen", &MainOptions::fullscreen},
        {"--quiet", &MainOptions::quiet},         {"--continue", &MainOptions::continueGame},
        {"--full-game", &MainOptions::fullGame},
    };
    for (const auto& [name, field] : switches) {
        // Sets but never clears: --help and -h share one field, and assigning the flag directly
        // would let a missing -h undo a given --help.
        if (in.flag(name)) o.*field = true;
    }
}

}  // namespace

std::variant<MainOptions, std::string> parseMainOptions(const std::vector<std::string>& args) {
    MainOptions o;
    try {
        platform::arg::Options in(args);
        readValues(in, o);
        readSwitches(in, o);
        // Has to come after both readers, since only then have all the known options been looked
        // up.
        in.finish();
    } catch (const UsageError& e) {
        return std::string(e.what());
    }
    // Help and version are exempt, so "--headless --help" is accepted without a script.
    if (o.headless && o.script.empty() && !o.help && !o.version) return "--headless needs --script FILE";
    if (!o.headless && !o.script.empty()) return "--script runs only with --headless";
    if (o.continueGame && o.newGame) return "--continue and --new-game exclude each other";
    return o;
}
