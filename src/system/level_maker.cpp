/*
 * Builds the level display, runs it frame by frame and takes it apart. The constructor registers
 * itself in the session, stacks the layers, sets the difficulty and only then loads or makes a
 * level, because those steps use the layers and the session; touches and frames are let in last.
 * Each frame centres the camera on the hero and then advances the walk. After clear the layers are
 * gone and no touch or frame is handled.
 */
#include "system/level_maker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/debug_log.h"
#include "system/SystemFeedback.h"

#include "objects/creatures/Player.h"
#include "platform/record_store.h"
#include "system/SoundManager.h"
#include "system/items_generator.h"
#include "system/monster_generator.h"
#include "system/settings_record.h"
#include "system/world_generator.h"
#include "ui/screen.h"
#include "session/game_session.h"

namespace {

// The bottom layer of the level display: it takes every tap that no picture above it
// takes, so that taps on unseen cells (and on no cell at all) still reach the controller.
class TapArea : public platform::DisplayObject {
public:
    platform::DisplayObject* hitTest(platform::Point) override {
        return visible && touchable ? this : nullptr;
    }
};

// The stored zoom, within the pinch's limits once the settings are checked.
double storedZoom(double otherwise) {
    // A missing zoom, or one that isn't a number, leaves the given value in force.
    const platform::Value zoom = platform::field(*settings_record::record(), "zoom");
    return zoom.isNumber() ? zoom.asNumber() : otherwise;
}

}  // namespace

level_maker::level_maker(bool load, uint32_t selected_class, uint32_t difficulty_) {
    GameSession::current().level = this;
    log = system_feedback::placeLog();
    scale = storedZoom(scale);
    scaleX = scaleY = scale;

    addChild(std::make_shared<TapArea>());
    world = world_generator::getInstance().self<world_generator>();
    player = std::make_shared<Player>(selected_class, 48);
    items = std::make_shared<items_generator>(48);
    monsters = std::make_shared<monster_generator>(48);
    // The order of adding is the order of drawing: items over the map, hero and monsters over the
    // items.
    addChild(world);
    addChild(items);
    addChild(player);
    addChild(monsters);

    GameSession::current().difficulty = difficulty_;
    if (load) {
        LOAD();
    } else {
        // level_counter starts at -1, so one step down lands at 0, the village.
        MakeLevel(true);
    }
    monsters->Update();

    active_ = true;
    onTouch = [this](platform::TouchEvent& e) { Click(e); };
    onEnterFrame = [this] { enterFrameHandler(); };
}

level_maker::~level_maker() {
    if (GameSession* session = GameSession::find(); session && session->level == this) session->level = nullptr;
}

bool level_maker::idle() const { return player && player->alive && !player_running; }

void level_maker::placeCamera() {
    if (!player) return;
    const double half = tile_size / 2.0;
    // Puts the centre of the hero's tile mid-screen. For a hero at 480, scale 2 and width 800:
    // -960 + 400 - 48 = -608, and the tile's centre, 504 x 2, shows at 400.
    x = -player->x * scale + screen::width / 2.0 - half * scale;
    y = -player->y * scale + screen::height / 2.0 - half * scale;
}

void level_maker::enterFrameHandler() {
    if (!active_) return;
    placeCamera();
    ++timer;
    walkFrame();
}

void level_maker::clear() {
    if (world) world->clear();
    if (player) player->clear();
    if (items) items->clear();
    if (monsters) monsters->clear();
    for (const auto& layer : {platform::DisplayObjectPtr(world), platform::DisplayObjectPtr(items),
                              platform::DisplayObjectPtr(player), platform::DisplayObjectPtr(monsters)}) {
        if (layer) removeChild(layer.get());
    }
    world.reset();
    items.reset();
    player.reset();
    monsters.reset();
    active_ = false;
    onTouch = nullptr;
    onEnterFrame = nullptr;
    SoundManager::getInstance().stopMusic();
    if (GameSession* session = GameSession::find(); session && session->level == this) session->level = nullptr;
    // Done last, because the parent may hold the last reference to this object.
    removeFromParent();
}
