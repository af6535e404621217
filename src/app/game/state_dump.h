#pragma once
// The script's `dump`: what is on screen now, as JSON.
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
class Host;
}

nlohmann::json stateDump(platform::Host& host);
// Writes stateDump to a file; false when it cannot be written.
bool writeStateDump(platform::Host& host, const std::string& path);
