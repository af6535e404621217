#pragma once
// The script's `dump`: what is on screen now, as JSON.
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
class Host;
}

nlohmann::json stateDump(platform::Host& host);

namespace platform {
class Value;
}

// A section of the dump kept in a file of its own (state_dump_NAME.cpp): it writes its keys
// into out. Register it at namespace scope with MORVATH_DUMP_SECTION(function); sections run
// after the built-in ones, in the order of their names, so a dump never depends on link order.
using DumpSection = void (*)(nlohmann::json& out);
struct DumpSectionRegistration {
    DumpSectionRegistration(const char* name, DumpSection section);
};
#define MORVATH_DUMP_SECTION(fn) static const DumpSectionRegistration dump_section_##fn(#fn, fn)

// A stored or described value as JSON (whole numbers as integers).
nlohmann::json toJson(const platform::Value& value);
// Writes stateDump to a file; false when it cannot be written.
bool writeStateDump(platform::Host& host, const std::string& path);
