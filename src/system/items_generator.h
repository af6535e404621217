#pragma once
// The items lying on the current level: makes new random items where something drops,
// puts given items down, shows each as a picture on its tile dimmed by the hero's view,
// springs the hero's trap on a monster and offers the items under the hero as a column
// of preview buttons on the inventory layer; touching one picks the item up.
// A display layer above the map tiles and below the creatures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/items/ItemBase.h"
#include "objects/items/ItemSprite.h"
#include "platform/display/DisplayObject.h"

class items_generator : public platform::Sprite {
public:
    // Colours of the log lines and of the preview captions.
    static constexpr uint32_t color_log_legendary = 0xFFB400;
    static constexpr uint32_t color_log = 0xFFFFFF;
    static constexpr uint32_t color_cursed = 0xFF0000;
    static constexpr uint32_t color_legendary = 0xFFAF15;
    static constexpr uint32_t color_uncommon = 0x4EBCCC;
    static constexpr uint32_t color_common = 0xFFFFFF;

    // Makes the empty layer and registers it as the instance. Make it with std::make_shared.
    explicit items_generator(uint32_t tile_size = 48);
    ~items_generator() override;

    // The layer of the running game, or nullptr.
    static items_generator* getInstance();

    // A new level of depth lvl: empties the lists (pictures released).
    void init(uint32_t lvl);
    // Empties the lists and releases the pictures and the preview buttons.
    void clear();
    // A random item of level lvl at tile (x, y); nothing when the draw makes nothing.
    void dropNewItem(uint32_t x, uint32_t y);
    // Puts the given item at tile (x, y).
    void dropItem(const ItemPtr& item, uint32_t x, uint32_t y, bool write_to_log = true);
    // The first item in list order on (x, y), or nullptr; with remove it leaves the lists.
    ItemPtr GetItem(uint32_t x, uint32_t y, bool remove);
    // Refreshes the pictures by the view, springs traps, rebuilds the preview buttons.
    void Update();
    // The pick-up of the item behind preview button n (as a touch beginning on it does).
    void PreviewItemClick(size_t n);

    // A preview button for an item: background, picture and caption.
    static std::shared_ptr<platform::Sprite> makePrew(const ItemBase& item);
    // The caption and its colour on a preview button.
    static std::string previewCaption(const ItemBase& item);
    static uint32_t previewColor(const ItemBase& item);

    std::vector<ItemPtr> ItemsList;
    std::vector<ItemSpritePtr> SpritesList;  // same positions as ItemsList
    uint32_t lvl = 0;
    std::vector<std::shared_ptr<platform::Sprite>> PreviewsList;
    std::vector<size_t> PreviewsListIndex;  // position in ItemsList of each preview's item
    uint32_t tile_size = 48;

private:
    void removeAt(size_t index);
    // Refreshes item i (opacity, trap, preview); true when a sprung trap left the lists.
    bool refreshItem(size_t i);
    // Puts the preview buttons in a column on the inventory layer.
    void showPreviews();
    void putDown(const ItemPtr& item, uint32_t x, uint32_t y);
};
