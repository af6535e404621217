#include "objects/skills/Trap.h"

#include <memory>

#include "objects/creatures/Player.h"
#include "objects/items/ItemBase.h"
#include "objects/skills/SkillFeedback.h"

namespace fb = skill_feedback;

Trap::Trap(uint32_t colddown, uint32_t icon) : SkillBase(&LangTables::trap_skill, colddown, icon, 1) {}

// The trap is an item that cannot be taken; the map's items spring it on a monster. It is
// put down without a log line: its name is an inner mark, not a text for the player.
void Trap::Activate() {
    SkillBase::Activate();
    auto trap = std::make_shared<ItemBase>(1);
    trap->type = ItemBase::type_untakable;
    trap->rare = ItemBase::rare_common;
    trap->item_name = Trap::item_name;
    trap->type_class = Player::class_rogue;
    trap->frame = trap_frame;
    fb::dropOnHeroTile(trap);
}

bool Trap::Upgrade() {
    if (!SkillBase::Upgrade()) return false;
    colddown_reset -= 4;
    return true;
}
