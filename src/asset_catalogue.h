#pragma once
// Every picture, atlas and atlas frame the game asks for by name. The loader queues
// these (so a missing one is reported), and a test checks the compiled assets against
// the list, so art and code cannot drift apart unnoticed.
#include <string>
#include <vector>

#include "platform/display/AssetStore.h"

namespace asset_catalogue {

struct FrameName {
    std::string atlas;
    std::string frame;
    // 0: a frame of exactly this name; n > 0: an animation of at least n frames whose
    // names start with `frame`.
    unsigned prefixFrames;
    std::string usedBy;  // who shows it, for the report of a missing one
};

const std::vector<std::string>& pictures();  // single pictures
const std::vector<std::string>& atlases();   // atlases by their picture's name
const std::vector<FrameName>& frames();      // frames inside the atlases

// What the store lacks, one readable line each ("picture logo", "atlas lights",
// "frame monsters/41 (dialog portrait of Lucius)"), in catalogue order.
std::vector<std::string> missingFrom(const platform::AssetStore& store);

}  // namespace asset_catalogue
