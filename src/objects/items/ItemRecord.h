#pragma once
// The stored form of an item: a plain record of every field by its name, the kind and
// rarity constants alongside, and each stat as a record of stat_name, stat_value and
// stat_value2. Reading takes each field that is there and leaves the rest at the initial
// values, so an old or damaged record still gives a usable item.
#include "objects/items/ItemBase.h"
#include "platform/record_value.h"

platform::Value itemToRecord(const ItemBase& item);
// nullptr for a value that is not a record.
ItemPtr itemFromRecord(const platform::Value& value);
