#pragma once
// `--record FILE`: the session's input written as a script that the headless game plays
// back to the same state (see platform/headless/script_recorder.h).
#include <memory>

#include "Main.h"
#include "platform/headless/script_recorder.h"

// Starts recording when the options ask for it (their seed must be set); nullptr when they
// do not, or when the file cannot be written (said on standard error).
std::unique_ptr<platform::ScriptRecorder> startRecording(platform::Host& host, const MainOptions& options);
