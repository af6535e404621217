/*
 * Turns items into plain records and back, driven by two field tables: one for the item and one
 * for its stats. The item table reaches the stat table through its STATS entry, whose hooks run
 * the stat table once for each list element. Reading checks the whole record before it creates an
 * item, and the code that restores stats leans on that: it dereferences the list and its records
 * without testing them.
 */
#include "objects/items/ItemRecord.h"

using platform::Missing;
using platform::RecordField;
using platform::RecordTable;
using platform::Value;

namespace {

using platform::member;

// Stats are rolled die by die and summed over the worn slots and into the purse: the bound
// is far above any item the game makes and keeps every roll quick and every sum in 32 bits.
constexpr double kStatMax = 100000;
constexpr const char* kStatWhy = "rolled die by die and summed into the hero and the purse";
// Selling and buying add prices to the purse: far above any shop's price, far below 2^31.
constexpr double kPriceMax = 10000000;
constexpr const char* kPriceWhy = "added to the purse on a sale";

// Returns the fault of the first bad stat, or "" when all pass, which includes an empty list. It
// dereferences asList() untested, so the caller must already know that v is a list. A third
// element of the wrong type gives "[2] is not a stat record".
std::string statsFault(const Value& v) {
    const auto& list = *v.asList();
    for (size_t i = 0; i < list.size(); ++i) {
        const auto stat = list[i].asRecord();
        std::string where = "[";  // appended to (GCC 12 warns falsely on a literal plus a temporary)
        where += std::to_string(i);
        where += "] ";
        if (!stat) return where + "is not a stat record";
        const std::string fault = platform::checkFields(itemStatFields(), *stat, where);
        if (!fault.empty()) return fault;
    }
    return "";
}

Value statsOf(const ItemBase& item) {
    Value stats = Value::newList();
    for (const ItemStat& s : item.STATS) {
        Value stat = Value::newRecord();
        // Filled before it is added, so the result is the same whether the list copies the value
        // or shares it.
        platform::writeFields(itemStatFields(), s, *stat.asRecord());
        stats.asList()->push_back(stat);
    }
    return stats;
}

void setStats(ItemBase& item, const Value& v) {
    // The stored list replaces whatever stats the item had, so restoring twice does not double
    // them.
    item.STATS.clear();
    for (const Value& s : *v.asList()) {
        // Starts from zeros, so a key the stored stat lacks reads as 0.
        ItemStat stat;
        platform::restoreFields(itemStatFields(), *s.asRecord(), stat);
        item.STATS.push_back(stat);
    }
}

// Built by hand because the elements are records with a table of their own. The contents hook must
// stay paired with set: setStats relies on statsFault having proved that each element is a record.
RecordField<ItemBase> statsField() {
    RecordField<ItemBase> f;
    f.key = "STATS";
    f.type = platform::FieldType::list;
    f.missing = Missing::keep;
    f.contents = statsFault;
    f.get = statsOf;
    f.set = setStats;
    return f;
}

template <uint32_t V>
RecordField<ItemBase> constant(const char* key) {
    return platform::constant<ItemBase>(key, [](const ItemBase&) { return Value(V); });
}

}  // namespace

// Built once, on the first call, and shared from then on. The keys are the stored format: under
// Missing::keep a renamed key is not reported in older records, the field just stays at its
// initial value.
const RecordTable<ItemBase>& itemFields() {
    static const RecordTable<ItemBase> table = {
        member<&ItemBase::lvl>("lvl", 0, 1000, "scales stats and price; items are made for depths 0 to 25",
                               Missing::keep),
        member<&ItemBase::frame>("frame", 1, 79, "a frame of the items atlas, which holds 1 to 79", Missing::keep),
        member<&ItemBase::item_name>("item_name", Missing::keep),
        member<&ItemBase::type>("type", 0, 7, "one of the kinds type_none to type_food", Missing::keep),
        member<&ItemBase::rare>("rare", 0, 2, "one of the rarities, which index the price factor", Missing::keep),
        statsField(),
        member<&ItemBase::discription>("discription", Missing::keep),
        member<&ItemBase::identified>("identified", Missing::keep),
        member<&ItemBase::curced>("curced", Missing::keep),
        member<&ItemBase::type_class>("type_class", 0, 999, "a hero class, or 999 for every class", Missing::keep),
        member<&ItemBase::X>("X", 0, 34, "a cell of the largest map", Missing::keep),
        member<&ItemBase::Y>("Y", 0, 34, "a cell of the largest map", Missing::keep),
        member<&ItemBase::price>("price", 0, kPriceMax, kPriceWhy, Missing::keep),
        member<&ItemBase::price_real>("price_real", 0, kPriceMax, kPriceWhy, Missing::keep),
        member<&ItemBase::amount>("amount", 1, 1000, "units of one entry; an entry holds one at least",
                                  Missing::keep),
        constant<ItemBase::type_none>("type_none"),
        constant<ItemBase::type_weapon>("type_weapon"),
        constant<ItemBase::type_armor>("type_armor"),
        constant<ItemBase::type_jewel>("type_jewel"),
        constant<ItemBase::type_potion>("type_potion"),
        constant<ItemBase::type_gold>("type_gold"),
        constant<ItemBase::type_untakable>("type_untakable"),
        constant<ItemBase::type_food>("type_food"),
        constant<ItemBase::rare_common>("rare_common"),
        constant<ItemBase::rare_uncommon>("rare_uncommon"),
        constant<ItemBase::rare_legendary>("rare_legendary"),
    };
    return table;
}

// The upper bound of stat_name follows stat_kind_count: with 13 kinds, 0 to 12 pass, and a new
// kind is accepted once the count is raised.
const RecordTable<ItemStat>& itemStatFields() {
    static const RecordTable<ItemStat> table = {
        member<&ItemStat::stat_name>("stat_name", 0, ItemStat::stat_kind_count - 1,
                                     "a stat kind, which indexes the stat labels", Missing::keep),
        member<&ItemStat::stat_value>("stat_value", 0, kStatMax, kStatWhy, Missing::keep),
        member<&ItemStat::stat_value2>("stat_value2", 0, kStatMax, kStatWhy, Missing::keep),
    };
    return table;
}

Value itemToRecord(const ItemBase& item) {
    Value out = Value::newRecord();
    platform::writeFields(itemFields(), item, *out.asRecord());
    return out;
}

std::string itemRecordFault(const Value& value) {
    const auto record = value.asRecord();
    if (!record) return "is not an item record";
    return platform::checkFields(itemFields(), *record);
}

// Leaves *problem untouched on success, so a caller should test the returned pointer and not the
// text.
ItemPtr itemFromRecord(const Value& value, std::string* problem) {
    const std::string fault = itemRecordFault(value);
    if (!fault.empty()) {
        if (problem) *problem = fault;
        return nullptr;
    }
    auto item = std::make_shared<ItemBase>();
    platform::restoreFields(itemFields(), *value.asRecord(), *item);
    return item;
}
