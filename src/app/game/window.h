#pragma once
// The game in an SDL window (see platform/sdl/sdl_host.h).
#include <functional>
#include <string>

#include "Main.h"

// Opens the window and plays until it closes. Returns the exit status.
int runWindow(const MainOptions& options, const std::string& assetDir, const std::function<void(Main&)>& ready);
