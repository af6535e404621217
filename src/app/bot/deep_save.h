#pragma once
// A game arriving at a depth, made as a saved game: the four stored records of a hero who
// went down from the village to that depth the way an average run does. The game itself
// makes everything: the levels above are generated and remembered by going down through
// them, the hero levels up through the game's own experience and level-up screen (its
// skill offers taken with taps), and its gear is what the item generator and the two shops
// make for those depths. The records are written by the game's own save code.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bot {

struct DeepSaveOptions {
    int32_t depth = 1;  // 1 to 25
    uint32_t cls = 0, difficulty = 0;
    uint64_t seed = 1;
    std::string assetDir;
    bool fullGame = false;  // the settings record switches the full game on
};

// Of every depth passed on the way down, this share of its population is killed (its
// experience gained), and this many random items of the depth's level are found.
inline constexpr uint32_t deep_kill_share_percent = 75;
inline constexpr uint32_t deep_items_per_depth = 4;
inline constexpr int32_t deep_gold_per_depth = 25;

struct DeepSave {
    std::map<std::string, std::string> records;  // name -> stored text
    uint32_t hero_level = 1;
    uint32_t experience = 0;
    uint32_t health_max = 0;
    std::vector<std::string> worn, carried;  // item names
    std::vector<std::string> skills;         // learned, with their levels
    int32_t gold = 0;
    std::string json() const;  // one line
};

// Throws std::runtime_error when the game could not be put together.
DeepSave makeDeepSave(const DeepSaveOptions& options);

// The command line that makes the same records into DIR.
std::string deepSaveCommand(const DeepSaveOptions& options);

// Writes the records as files of a data folder (as the game keeps them).
void writeDeepSave(const DeepSave& save, const std::string& dataDir);

}  // namespace bot
