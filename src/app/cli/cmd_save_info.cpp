// `save-info`: what the stored records of a data folder hold, as JSON. It only reads: a
// damaged file is reported, never moved aside or rewritten.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/cli/cli_command.h"
#include "platform/read_file.h"
#include "platform/record_store.h"
#include "system/save_game_form.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::field;
using platform::RecordPtr;
using platform::Value;

// Names without their ending: run adds .json for the current file and .json.prev for the backup,
// and looks the records up again by these same names.
const char* const kRecords[] = {"morvath", "morvath_save_2", "morvath_settings", "morvath_ach"};

// Tells four cases apart: absent (present is false), refused (the reason is set and bytes stays
// 0), read but not decodable (record is null), and readable.
struct FileState {
    bool present = false;
    uintmax_t bytes = 0;
    RecordPtr record;  // nullptr when absent or unreadable
    std::string refused;  // why a file in the record's place is no record at all
};

// Read as the game's record store reads it: a regular file within the store's bound only.
FileState readFile(const fs::path& path) {
    FileState s;
    platform::FileText file = platform::readRegularFile(path.string(), platform::RecordStore::kMaxBytes);
    if (file.status == platform::FileText::Status::absent) return s;
    s.present = true;
    if (file.status == platform::FileText::Status::refused) {
        s.refused = file.why;
        return s;
    }
    s.bytes = file.text.size();
    s.record = platform::RecordStore::decode(file.text);
    return s;
}

json fileJson(const FileState& s) {
    json j{{"present", s.present}};
    if (!s.present) return j;
    // A refused file has no byte count to give, so its reason stands in that place.
    if (!s.refused.empty()) j["refused"] = s.refused;
    else j["bytes"] = s.bytes;
    j["readable"] = s.record != nullptr;
    return j;
}

// Files kept aside as unreadable: NAME.json.bad, NAME.json.bad1, ...
json keptAside(const fs::path& dir, const std::string& name) {
    json list = json::array();
    const std::string prefix = name + ".json.bad";
    std::error_code ec;
    std::vector<std::pair<std::string, uintmax_t>> found;
    // Every step reports through ec, so a folder that cannot be read, or fails halfway, ends the
    // loop with what was found so far instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // Matches at the start of the name only. Since .json follows the record's name in the
        // prefix, files of morvath_save_2 are not counted under morvath.
        if (file.rfind(prefix, 0) != 0) continue;
        std::error_code size_ec;
        // A separate error code, so that one file whose size cannot be read does not end the
        // listing.
        found.emplace_back(file, fs::file_size(it->path(), size_ec));
    }
    // Directory order is unspecified, so sorting makes the output repeatable. The order is that of
    // text: bad10 comes before bad2.
    std::sort(found.begin(), found.end());
    for (const auto& [file, bytes] : found) list.push_back({{"file", file}, {"bytes", bytes}});
    return list;
}

// Gives a single value as JSON; lists, records and anything else that is not a boolean, number or
// text become null.
json plain(const Value& v) {
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) {
        const double d = v.asNumber();
        // Whole numbers are shown without a fraction: 3.0 becomes 3, while 2.5 stays as it is. The
        // bound is tested first because converting a double outside the int64 range is undefined;
        // NaN fails the test and remains a double.
        if (std::fabs(d) < 9.2e18 && d == std::trunc(d)) return static_cast<int64_t>(d);  // within int64
        return d;
    }
    if (v.isText()) return v.asText();
    return nullptr;
}

json itemJson(const Value& v) {
    const RecordPtr r = v.asRecord();
    // An entry that is no record becomes null rather than being dropped, so positions in the
    // output match those in the stored list.
    if (!r) return nullptr;
    return {{"name", plain(field(*r, "item_name"))}, {"type", plain(field(*r, "type"))},
            {"lvl", plain(field(*r, "lvl"))}, {"amount", plain(field(*r, "amount"))}};
}

// A value that is not a list gives an empty array, so the key is still there in the output.
json listOf(const Value& v, json (*each)(const Value&)) {
    json out = json::array();
    if (const auto list = v.asList()) {
        for (const auto& e : *list) out.push_back(each(e));
    }
    return out;
}

// Indices of a list by depth whose entry is not empty.
json depthsHeld(const Value& v) {
    json out = json::array();
    if (const auto list = v.asList()) {
        // The index is the depth: a list holding an empty entry, then two filled ones, gives [1,
        // 2].
        for (size_t d = 0; d < list->size(); ++d) {
            const auto grid = (*list)[d].asList();
            if (grid && !grid->empty()) out.push_back(d);
        }
    }
    return out;
}

// Shows the stored fields as they are, without judging them, so a game that cannot be continued
// can still be looked into. The hero's keys are left out when there is no player record.
json gameJson(const platform::ValueRecord& g) {
    json j;
    j["depth"] = plain(field(g, "level"));
    j["deepest_depth"] = plain(field(g, "level_max"));
    j["difficulty"] = plain(field(g, "difficulty"));
    j["remembered_depths"] = depthsHeld(field(g, "maps"));
    j["discovered_depths"] = depthsHeld(field(g, "level_fovs"));
    if (const RecordPtr p = field(g, "player").asRecord()) {
        j["class"] = plain(field(*p, "player_class"));
        j["hero_level"] = plain(field(*p, "lvl"));
        j["health"] = plain(field(*p, "health"));
        j["health_max"] = plain(field(*p, "health_max"));
        j["food"] = plain(field(*p, "food"));
    }
    j["gold"] = plain(field(g, "inv_gold"));
    j["carried"] = listOf(field(g, "inv_loot"), itemJson);
    j["worn"] = listOf(field(g, "inv_equip"), itemJson);
    j["skills"] = listOf(field(g, "skills"), [](const Value& v) -> json {
        const RecordPtr r = v.asRecord();
        if (!r) return nullptr;
        return {{"name", plain(field(*r, "NAME"))}, {"level", plain(field(*r, "skill_lvl"))}};
    });
    // The verdict comes from the save reader itself rather than from the fields above, and its
    // problem text is added only when it yields no game.
    const save_game::ReadResult read = save_game::readGame(g);
    j["continuable"] = read.game.has_value();
    if (!read.game) j["problem"] = read.problem;
    return j;
}

json valuesOf(const platform::ValueRecord& r) {
    json j = json::object();
    for (const auto& [key, value] : r) {
        // Goes one level deep: the elements of a list are shown, but a list or record inside it
        // becomes null.
        if (value.isList()) j[key] = listOf(value, plain);
        else j[key] = plain(value);
    }
    return j;
}

int run(cli::Args& args) {
    const fs::path dir = args.required("--data-dir");
    args.finish();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw cli::UsageError("save-info: no folder " + dir.string());
    json out;
    json files = json::object();
    std::map<std::string, FileState> states;
    for (const char* name : kRecords) {
        const FileState now = readFile(dir / (std::string(name) + ".json"));
        const FileState backup = readFile(dir / (std::string(name) + ".json.prev"));
        json f = fileJson(now);
        f["backup"] = fileJson(backup);
        f["kept_aside"] = keptAside(dir, name);
        files[name] = f;
        states[name] = now;
        // Only the main record's backup is decoded into a section of its own; for the others the
        // backup's file state is all that is shown.
        if (std::string(name) == "morvath" && backup.record) out["backup_game"] = gameJson(*backup.record);
    }
    out["files"] = files;
    // Each section appears only when its current file was decoded. The names must match kRecords
    // exactly: the map makes an empty state for an unknown name, and the section would vanish
    // without an error.
    if (const RecordPtr game = states["morvath"].record) out["game"] = gameJson(*game);
    if (const RecordPtr flag = states["morvath_save_2"].record) out["canload"] = plain(field(*flag, "canload"));
    if (const RecordPtr settings = states["morvath_settings"].record) out["settings"] = valuesOf(*settings);
    if (const RecordPtr ach = states["morvath_ach"].record) out["achievements"] = valuesOf(*ach);
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"save-info", "save-info --data-dir DIR",
                     "what the stored records of a data folder hold (never changes a file)", run});
