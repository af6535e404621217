#pragma once
// The tile atlases of the depth tiers: lvl0 (the village) to lvl5. Every tile kind's
// pictures are looked up in the current atlas by the kind's frame prefix, so one kind
// looks different in each tier. Atlases come from Game::assets (tests fill it by hand).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Texture.h"

class TileSets {
public:
    struct CurrentAtlas {
        platform::TextureAtlasPtr atlas;  // nullptr while no tile atlas is loaded
        int32_t tier = -1;
    };
    static CurrentAtlas Atlas;

    // Makes atlas lvl<tier> current for tier 0 to 5; any other number leaves it.
    static void SetAtlas(int32_t tier);

    // The frames of the current atlas whose names begin with prefix, in name order
    // (empty when there is no atlas or no such frame). Cached per atlas.
    static const std::vector<platform::TexturePtr>& framesOf(const std::string& prefix);

    // Forgets the current atlas and the frame cache (between tests, after a reload).
    static void clear();

    // Tier of a depth: 0 for the village, 1 for depths 1-5, ... 5 for depths 21-25.
    static int32_t tierForDepth(uint32_t depth);
    // Light halo frame of a tier: "1", "1", "1", "4", "2", "3".
    static std::string lightFrameForTier(int32_t tier);

private:
    static std::unordered_map<std::string, std::vector<platform::TexturePtr>>& cache();
};
