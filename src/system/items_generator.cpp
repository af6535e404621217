/*
 * Holds the items on the floor as two lists that run in step, item and picture at the same index,
 * so additions go through putDown and removals through removeAt or clear. Update is the central
 * pass: it judges each item by sight, by a monster on its tile and by the hero's position, and
 * builds the preview buttons anew. A touch on a button runs PreviewItemClick, which hands the item
 * to the bag and calls Update again. The recorded preview positions hold only until the lists
 * change.
 */
#include "system/items_generator.h"

#include <algorithm>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "objects/effects/DropEffect.h"
#include "objects/items/ItemTexts.h"
#include "objects/skills/Trap.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "system/SystemFeedback.h"
#include "system/monster_generator.h"
#include "system/world_generator.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "session/game_session.h"


items_generator::items_generator(uint32_t tile_size_) : tile_size(tile_size_) {
    touchable = false;
    GameSession::current().items = this;
}

items_generator::~items_generator() {
    // The buttons live on the inventory layer and call back into this layer.
    for (auto& p : PreviewsList) p->removeFromParent();
    // Unregisters only itself: another layer may have taken the slot since, and the session may
    // already be gone.
    if (GameSession* session = GameSession::find(); session && session->items == this) session->items = nullptr;
}

items_generator* items_generator::getInstance() { return GameSession::current().items; }

void items_generator::init(uint32_t lvl_) {
    lvl = lvl_;
    clear();
}

void items_generator::clear() {
    for (auto& p : PreviewsList) p->removeFromParent();
    PreviewsList.clear();
    PreviewsListIndex.clear();
    for (auto& s : SpritesList) s->release();
    SpritesList.clear();
    ItemsList.clear();
}

// Writes the tile into the item, since GetItem and refreshItem find it by those fields. Several
// items may share a tile; a later one goes behind the earlier ones in the lists.
void items_generator::putDown(const ItemPtr& item, uint32_t x, uint32_t y) {
    auto picture = std::make_shared<ItemSprite>(x, y, item->frame, tile_size);
    picture->sprite->addChild(std::make_shared<DropEffect>());
    item->X = x;
    item->Y = y;
    ItemsList.push_back(item);
    SpritesList.push_back(picture);
    addChild(picture);
}

void items_generator::dropNewItem(uint32_t x, uint32_t y) {
    auto item = std::make_shared<ItemBase>(lvl);
    item->generate();
    if (item->type == ItemBase::type_none) return;
    system_feedback::log(item->item_name + item_texts::generator(0),
                    item->rare == ItemBase::rare_legendary ? color_log_legendary : color_log);
    putDown(item, x, y);
}

// A null item is ignored. Relic finds pass false for write_to_log because StatueClick logs a line
// of its own.
void items_generator::dropItem(const ItemPtr& item, uint32_t x, uint32_t y, bool write_to_log) {
    if (!item) return;
    if (write_to_log) system_feedback::log(item_texts::generator(1) + item->item_name, color_log);
    putDown(item, x, y);
}

ItemPtr items_generator::GetItem(uint32_t x, uint32_t y, bool remove) {
    for (size_t i = 0; i < ItemsList.size(); ++i) {
        if (ItemsList[i]->X != x || ItemsList[i]->Y != y) continue;
        // The copy keeps the item alive for the caller after removeAt drops it from the list.
        ItemPtr item = ItemsList[i];
        if (remove) removeAt(i);
        return item;
    }
    return nullptr;
}

void items_generator::removeAt(size_t index) {
    if (index >= ItemsList.size()) return;
    SpritesList[index]->release();
    ItemsList.erase(ItemsList.begin() + static_cast<std::ptrdiff_t>(index));
    SpritesList.erase(SpritesList.begin() + static_cast<std::ptrdiff_t>(index));
}

namespace {
// Turns the hero's view of a cell into opacity: 2 is drawn in full, 1 at 0.3, and anything else,
// or a cell outside the grid, is hidden.
double opacityBySight(uint32_t x, uint32_t y) {
    const auto& fov = world_generator::getInstance().FOVMap;
    if (!fov.inside(x, y)) return 0;
    const uint32_t sight = fov[x][y];
    return sight == 2 ? 1.0 : sight == 1 ? 0.3 : 0.0;
}
}  // namespace

void items_generator::Update() {
    for (auto& p : PreviewsList) p->removeFromParent();
    PreviewsList.clear();
    PreviewsListIndex.clear();
    // A trap that springs leaves the lists; the next item then takes its place and is
    // looked at in the same pass.
    for (size_t i = 0; i < ItemsList.size();) {
        if (!refreshItem(i)) ++i;
    }
    showPreviews();
}

bool items_generator::refreshItem(size_t i) {
    const ItemPtr held = ItemsList[i];  // stays valid when a trap leaves the lists
    const ItemBase& item = *held;
    ItemSprite& picture = *SpritesList[i];
    picture.alpha = opacityBySight(item.X, item.Y);
    const monster_generator* monsters = monster_generator::getInstance();
    // A trap springs only where its picture shows, so a monster on a hidden cell leaves it in
    // place.
    if (picture.alpha > 0 && monsters) {
        if (MonsterPtr monster = monsters->GetMonsterInTile(item.X, item.Y)) {
            picture.alpha = 0.3;
            if (item.item_name == Trap::item_name) {
                // Positions already in PreviewsListIndex are smaller than i, so this removal
                // doesn't shift them. The picture reference must not be used after it.
                removeAt(i);
                monster->GetSlow();
                return true;
            }
        }
    }
    const Player* hero = Player::getInstance();
    if (hero && hero->X == item.X && hero->Y == item.Y) {
        picture.alpha = 0.3;
        if (item.type != ItemBase::type_untakable) {
            PreviewsList.push_back(makePrew(item));
            PreviewsListIndex.push_back(i);
        }
    }
    return false;
}

void items_generator::showPreviews() {
    platform::DisplayObject* layer = system_feedback::previewLayer();
    if (!layer) return;
    for (size_t n = 0; n < PreviewsList.size(); ++n) {
        auto& button = PreviewsList[n];
        button->x = screen::width - 1.5 * tile_size;
        // With 48-pixel tiles the buttons stand at y = 84, 152, 220 and so on.
        button->y = tile_size + 36 + 68.0 * static_cast<double>(n);
        // Gives 1, 0.7, 0.4 and 0.1 down the column, then 0.
        button->alpha = std::max(0.0, 1.0 - 0.3 * static_cast<double>(n));
        // From the fifth on a button cannot be seen; it must not catch taps meant for
        // the map either. It moves up into view as the ones above are picked up.
        button->touchable = button->alpha > 0;
        // A plain pointer, because a shared one held in the button's own handler would keep the
        // button alive for ever.
        const platform::DisplayObject* self = button.get();
        button->onTouch = [this, n, self](platform::TouchEvent& e) {
            if (e.getTouch(self, platform::TouchPhase::Began)) PreviewItemClick(n);
        };
        layer->addChild(button);
    }
}

void items_generator::PreviewItemClick(size_t n) {
    if (n >= PreviewsListIndex.size()) return;
    const size_t index = PreviewsListIndex[n];
    if (index >= ItemsList.size()) return;
    const ItemPtr item = ItemsList[index];
    if (system_feedback::takeIntoBag(item)) {
        removeAt(index);
        // Needed because the later positions have moved: with previews at 2 and 5, taking 2 leaves
        // the other item at 4.
        Update();
    } else {
        system_feedback::log(item_texts::generator(2), color_log);
    }
}

namespace {
uint32_t rarityColor(uint32_t rare) {
    if (rare == ItemBase::rare_legendary) return items_generator::color_legendary;
    if (rare == ItemBase::rare_uncommon) return items_generator::color_uncommon;
    return items_generator::color_common;
}
}  // namespace

// Names of up to 11 characters stay whole; one of 12 is cut to 10. An unidentified item shows the
// general text, not its name.
std::string items_generator::previewCaption(const ItemBase& item) {
    const std::string name =
        lang::upper(item.identified ? item.item_name : item_texts::unidentified());
    return lang::charCount(name) > 11 ? lang::firstChars(name, 10) : name;
}

// The cursed colour appears only after identification; until then a cursed item wears its rarity
// colour and so doesn't give itself away.
uint32_t items_generator::previewColor(const ItemBase& item) {
    if (item.identified && item.curced) return color_cursed;
    return rarityColor(item.rare);
}

std::shared_ptr<platform::Sprite> items_generator::makePrew(const ItemBase& item) {
    auto button = std::make_shared<platform::Sprite>();
    // Without its picture the button keeps the size of the picture it stands for.
    double w = 64, h = 64;
    if (auto bg = Game::assets.getTexture("pix_btn_light_small")) {
        w = bg->width();
        h = bg->height();
        button->addChild(std::make_shared<platform::Image>(bg));
    }
    const auto atlas = Game::assets.getTextureAtlas("items");
    if (auto texture = atlas ? atlas->getTexture(item.frameName()) : nullptr) {
        auto picture = std::make_shared<platform::Image>(texture);
        picture->x = (w - texture->width()) / 2;
        picture->y = (h - texture->height()) / 2;
        picture->touchable = false;
        button->addChild(picture);
    }
    // The caption ends at the button's right edge; its box reaches further left than the
    // button so that ten capitals stay on one line.
    constexpr double caption_height = 14;
    // For w = h = 64 the box runs from x = -64 to 64 and starts at y = 50.
    auto caption = std::make_shared<platform::TextField>(2 * w, caption_height, previewCaption(item),
                                                         text::Console_name, 12, previewColor(item));
    caption->hAlign = platform::HAlign::Right;
    caption->x = -w;
    caption->y = h - caption_height;
    caption->touchable = false;
    caption->name = "caption";
    button->addChild(caption);
    return button;
}
