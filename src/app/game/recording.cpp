/*
 * Opens the recorder of a session and gives its file a header with the seed and a command that
 * replays it. The command is built from the same options that started the session, so a new option
 * that affects the start must be added to it as well.
 */
#include "app/game/recording.h"

#include <iostream>
#include <string>
#include <vector>

std::unique_ptr<platform::ScriptRecorder> startRecording(platform::Host& host, const MainOptions& o) {
    if (o.record.empty()) return nullptr;
    const std::string seed = std::to_string(o.seed.value_or(0));
    std::string replay = "morvath --headless --seed " + seed;
    // Every option that changes how the game starts goes into the replay's command.
    if (o.continueGame) replay += " --continue";
    // A class of 2 and a difficulty of 1 add " --new-game 2 1".
    if (o.newGame) replay += " --new-game " + std::to_string(o.newGame->first) + " " + std::to_string(o.newGame->second);
    if (o.fullGame) replay += " --full-game";
    replay += " --script " + o.record;
    std::vector<std::string> header = {
        "Morvath session recorded with --record: every touch, key and focus change, frame by frame.",
        "seed " + seed,
        "replay: " + replay,
    };
    if (!o.dataDir.empty()) {
        header.push_back("saved records were read from " + o.dataDir);
        header.push_back("(the replay starts without them: add --data-dir with a copy of that folder)");
    }
    auto recorder = platform::ScriptRecorder::open(host, o.record, header);
    // The null recorder is still returned, so the caller decides whether to stop.
    if (!recorder) std::cerr << "morvath: cannot write the recording " << o.record << "\n";
    return recorder;
}
