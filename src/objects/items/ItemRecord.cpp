/*
 * Converts items to stored records and back. itemToRecord writes the fields under fixed keys;
 * itemFromRecord starts from a default ItemBase and overwrites a field only when its stored value
 * has the right type, through the three small read helpers.
 */
#include "objects/items/ItemRecord.h"

using platform::Value;

Value itemToRecord(const ItemBase& item) {
    Value out = Value::newRecord();
    auto& r = *out.asRecord();
    // The keys must match those in itemFromRecord letter for letter, odd spellings included; a key
    // changed on one side only makes the reader fall back to the default.
    r["frame"] = item.frame;
    r["item_name"] = item.item_name;
    r["lvl"] = item.lvl;
    r["type"] = item.type;
    r["rare"] = item.rare;
    Value stats = Value::newList();
    for (const auto& s : item.STATS) {
        Value stat = Value::newRecord();
        auto& sr = *stat.asRecord();
        sr["stat_name"] = s.stat_name;
        sr["stat_value"] = s.stat_value;
        sr["stat_value2"] = s.stat_value2;
        stats.asList()->push_back(stat);
    }
    // Stored only after the loop has filled it, so the record gets the whole list.
    r["STATS"] = stats;
    r["discription"] = item.discription;
    r["identified"] = item.identified;
    r["curced"] = item.curced;
    r["type_class"] = item.type_class;
    r["X"] = item.X;
    r["Y"] = item.Y;
    r["price"] = item.price;
    r["price_real"] = item.price_real;
    r["amount"] = item.amount;
    // From here on the entries are constants, the same for each item; itemFromRecord does not read
    // them.
    r["type_none"] = ItemBase::type_none;
    r["type_weapon"] = ItemBase::type_weapon;
    r["type_armor"] = ItemBase::type_armor;
    r["type_jewel"] = ItemBase::type_jewel;
    r["type_potion"] = ItemBase::type_potion;
    r["type_gold"] = ItemBase::type_gold;
    r["type_untakable"] = ItemBase::type_untakable;
    r["rare_common"] = ItemBase::rare_common;
    r["rare_uncommon"] = ItemBase::rare_uncommon;
    r["rare_legendary"] = ItemBase::rare_legendary;
    return out;
}

namespace {
// `to` is both the default and the result: it must hold a usable value beforehand, and a value
// that is not a number leaves it unchanged.
void readUnsigned(const platform::ValueRecord& r, const char* key, uint32_t& to) {
    const Value v = platform::field(r, key);
    if (v.isNumber()) to = v.asUnsigned(to);
}
void readBool(const platform::ValueRecord& r, const char* key, bool& to) {
    const Value v = platform::field(r, key);
    if (v.isBool()) to = v.asBool(to);
}
void readText(const platform::ValueRecord& r, const char* key, std::string& to) {
    const Value v = platform::field(r, key);
    if (v.isText()) to = v.asText();
}
}  // namespace

ItemPtr itemFromRecord(const Value& value) {
    const auto record = value.asRecord();
    if (!record) return nullptr;
    const auto& r = *record;
    // Read ahead of the other fields because the constructor takes it; without a stored level the
    // item gets 1.
    uint32_t lvl = 1;
    readUnsigned(r, "lvl", lvl);
    auto item = std::make_shared<ItemBase>(lvl);
    readUnsigned(r, "frame", item->frame);
    readText(r, "item_name", item->item_name);
    readUnsigned(r, "type", item->type);
    readUnsigned(r, "rare", item->rare);
    // If STATS is not a list the item simply has no stats.
    if (const auto stats = platform::field(r, "STATS").asList()) {
        for (const auto& s : *stats) {
            const auto sr = s.asRecord();
            // An entry that is not a record is skipped, so later stats move up; this matters to
            // code that reads STATS by position, such as getPrice.
            if (!sr) continue;
            ItemStat stat;
            readUnsigned(*sr, "stat_name", stat.stat_name);
            readUnsigned(*sr, "stat_value", stat.stat_value);
            readUnsigned(*sr, "stat_value2", stat.stat_value2);
            item->STATS.push_back(stat);
        }
    }
    readText(r, "discription", item->discription);
    readBool(r, "identified", item->identified);
    readBool(r, "curced", item->curced);
    readUnsigned(r, "type_class", item->type_class);
    readUnsigned(r, "X", item->X);
    readUnsigned(r, "Y", item->Y);
    // Prices are taken as stored and getPrice is not run, so a price set by hand is not replaced
    // by a computed one.
    readUnsigned(r, "price", item->price);
    readUnsigned(r, "price_real", item->price_real);
    // A missing amount keeps ItemBase's 1; a stored 0 is raised to 1 below.
    readUnsigned(r, "amount", item->amount);
    if (item->amount == 0) item->amount = 1;  // an entry always holds a unit
    return item;
}
