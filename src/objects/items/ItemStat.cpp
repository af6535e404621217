/*
 * Labels a stat kind by forwarding to the shared item text lookup.
 */
#include "objects/items/ItemStat.h"

#include "objects/items/ItemTexts.h"

std::string ItemStat::text_names(uint32_t stat_name) { return item_texts::statLabel(stat_name); }
