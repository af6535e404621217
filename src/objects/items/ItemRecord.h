#pragma once
// The stored form of an item: a plain record of every field by its name, the kind and
// rarity constants alongside, and each stat as a record of stat_name, stat_value and
// stat_value2. A key an older record lacks leaves the field at its initial value; a
// value of the wrong type or out of bounds refuses the record.
#include <string>

#include "objects/items/ItemBase.h"
#include "platform/record_fields.h"
#include "platform/record_value.h"

// The fields of a stored item and of a stored stat, with their bounds.
const platform::RecordTable<ItemBase>& itemFields();
const platform::RecordTable<ItemStat>& itemStatFields();

platform::Value itemToRecord(const ItemBase& item);
// The first fault of a stored item, "" when it may be read.
std::string itemRecordFault(const platform::Value& value);
// nullptr for a value that is not an item record or fails its bounds (the fault into
// `problem` when given).
ItemPtr itemFromRecord(const platform::Value& value, std::string* problem = nullptr);
