/*
 * Holds the names of the art the game needs and compares them with what a store has loaded. The
 * picture and atlas lists live here, while the frame rows come from frameTable(). missingFrom
 * walks all three in turn and returns one text line per gap, so an empty result means that nothing
 * listed is absent.
 */
#include "asset_catalogue.h"

#include "asset_catalogue_frames.h"

namespace asset_catalogue {

const std::vector<std::string>& pictures() {
    static const std::vector<std::string> names = {
        "nightbg_blur",  // stage 1: the loading screen's background
        "nightbg",
        "spark",
        "logo",
        "pix_btn_light_long",
        "pix_btn_light_long_clicked",
        "pix_btn_light_mid",
        "pix_btn_light_mid_clicked",
        "pix_btn_light_small",
        "pix_btn_light_small_clicked",
        "reino_unido",
        "rusia",
        "map_icon",
        "pix_inventory_bg",
        "invent_icon",
        "menu_icon",
        "pix_gold_icon",
        "pix_item_bg",
        "black_dot",
        "shop_icon",
        "stats_icon",
        "near_death",
        "level_up_icon",
        "selection",
        "focus_corner",
    };
    return names;
}

// Each atlas named in the frame table must also be listed here, or its absence would go
// unreported, since missingFrom skips the frames of an absent atlas.
const std::vector<std::string>& atlases() {
    static const std::vector<std::string> names = {
        "lvl0", "lvl1", "lvl2", "lvl3", "lvl4", "lvl5", "lights", "monsters", "items", "missiles",
        "traps", "blood", "slash", "buffs", "hero_icons", "item_buttons", "hp_bar", "xp_bar", "food",
        "minimap", "skills", "achives",
    };
    return names;
}

const std::vector<FrameName>& frames() { return frameTable(); }

std::vector<std::string> missingFrom(const platform::AssetStore& store) {
    std::vector<std::string> missing;
    for (const auto& n : pictures()) {
        if (!store.hasTexture(n)) missing.push_back("picture " + n);
    }
    for (const auto& n : atlases()) {
        if (!store.hasTextureAtlas(n)) missing.push_back("atlas " + n);
    }
    for (const FrameName& f : frames()) {
        if (!store.hasTextureAtlas(f.atlas)) continue;  // reported as a missing atlas above
        const auto atlas = store.getTextureAtlas(f.atlas);
        // Counts the frames whose names start with the prefix. For exact-name rows the count stays
        // 0 and is not used.
        const size_t have = f.prefixFrames ? atlas->getNames(f.frame).size() : 0;
        const bool found = f.prefixFrames ? have >= f.prefixFrames : atlas->hasTexture(f.frame);
        if (found) continue;
        // If slash_ needs 7 frames and 5 are there, the line starts "frame slash/slash_* (5 of 7
        // frames)", followed by the user in brackets. An exact name gets neither the star nor the
        // count.
        std::string line = "frame " + f.atlas + "/" + f.frame;
        if (f.prefixFrames)
            line += "* (" + std::to_string(have) + " of " + std::to_string(f.prefixFrames) + " frames)";
        missing.push_back(line + " (" + f.usedBy + ")");
    }
    return missing;
}

}  // namespace asset_catalogue
