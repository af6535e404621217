// The stored form of items: every field survives a write and a read, through the record
// store too, and damaged records still give an item.
#include "objects/items/ItemRecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <iterator>

#include "item_test_helpers.h"
#include "platform/file_record_store.h"

using item_test::ItemsTest;
using platform::Value;

namespace {

// Compares the fifteen fields that are read back from a record, and leaves out the kind and rarity
// constants. EXPECT rather than ASSERT lets one run show every field that differs. A new stored
// field needs a line here, or the round trips below pass without checking it.
void expectSame(const ItemBase& a, const ItemBase& b) {
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.item_name, b.item_name);
    EXPECT_EQ(a.lvl, b.lvl);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.rare, b.rare);
    EXPECT_EQ(a.STATS, b.STATS);
    EXPECT_EQ(a.discription, b.discription);
    EXPECT_EQ(a.identified, b.identified);
    EXPECT_EQ(a.curced, b.curced);
    EXPECT_EQ(a.type_class, b.type_class);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.price, b.price);
    EXPECT_EQ(a.price_real, b.price_real);
    EXPECT_EQ(a.amount, b.amount);
}

TEST_F(ItemsTest, GeneratedItemsComeBackFromTheirRecords) {
    for (int n = 0; n < 300; ++n) {
        // Levels run 1 to 25 and repeat. The true flag falls on n = 0, 5, 10 and so on, so it
        // meets levels 1, 6, 11, 16 and 21 only.
        ItemBase item(1 + n % 25);
        item.generate(n % 5 == 0);
        // A draw may give no item at all; there is nothing to store then.
        if (item.type == ItemBase::type_none) continue;
        // Set after generate so that the draw cannot overwrite them. The values stay inside the
        // stored bounds, and the different moduli expose a swap of X and Y: n = 7 gives X 0 and Y
        // 7.
        item.X = n % 7;
        item.Y = n % 11;
        item.amount = 1 + n % 5;
        const ItemPtr back = itemFromRecord(itemToRecord(item));
        ASSERT_NE(back, nullptr);
        expectSame(*back, item);
    }
}

TEST_F(ItemsTest, RecordHoldsTheKindAndRarityConstants) {
    const Value record = itemToRecord(ItemBase(3));
    // A reference into the record, valid only while the named value above holds it.
    const auto& r = *record.asRecord();
    EXPECT_EQ(platform::field(r, "type_untakable").asUnsigned(), 6u);
    EXPECT_EQ(platform::field(r, "rare_legendary").asUnsigned(), 2u);
    const auto stat = platform::field(r, "STATS").asList();
    // An item without stats must store an empty list, not leave the key out; the pointer is
    // checked before it is followed.
    ASSERT_NE(stat, nullptr);
    EXPECT_TRUE(stat->empty());
}

TEST_F(ItemsTest, StoredItemsSurviveTheRecordStore) {
    // The process id keeps test programs running side by side out of each other's directory, and
    // remove_all clears what an earlier process with the same id may have left.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("item_records_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ItemBase ring(12);
    // Rarity and kind are set by hand before the ring is made, so the case does not hang on which
    // kind a draw would give.
    ring.rare = ItemBase::rare_legendary;
    ring.type = ItemBase::type_jewel;
    ring.makeJewel();
    ring.curced = true;
    ring.identified = false;
    ring.getPrice();
    {
        // The inner scope destroys this store before a second one opens the same directory, so the
        // ring read below comes from what was flushed and not from this store's memory.
        platform::FileRecordStore store(dir.string());
        // A name not stored before still gives a record to fill. The change is made through this
        // handle, and flush, given only the name, must pick it up.
        auto rec = store.get("morvath");
        Value list = Value::newList();
        list.asList()->push_back(itemToRecord(ring));
        (*rec)["inv_loot"] = list;
        store.flush("morvath");
    }
    platform::FileRecordStore store(dir.string());
    const auto loot = platform::field(*store.get("morvath"), "inv_loot").asList();
    ASSERT_NE(loot, nullptr);
    ASSERT_EQ(loot->size(), 1u);
    const ItemPtr back = itemFromRecord(loot->front());
    ASSERT_NE(back, nullptr);
    expectSame(*back, ring);
    std::filesystem::remove_all(dir);
}

// The stored fields as the item record lists them: key, bounds and whether an absent key
// leaves the field at its initial value.
struct Row {
    const char* key;
    platform::FieldType type;
    // Compared only for whole numbers that are read back; the zeros in other rows are fillers.
    double lo, hi;
    // True when the table row has a setter. The constants have none: they are written into each
    // record but never read from it.
    bool readBack;
};

TEST(ItemFields, EveryRowHasItsKeyTypeAndBounds) {
    using platform::FieldType;
    const FieldType whole = FieldType::whole, text = FieldType::text, flag = FieldType::flag;
    // Matched with the table by position, so the order counts as well as the content: fifteen
    // fields that are read back, then eight kind and three rarity constants.
    const Row rows[] = {
        {"lvl", whole, 0, 1000, true},         {"frame", whole, 1, 79, true},
        {"item_name", text, 0, 0, true},       {"type", whole, 0, 7, true},
        {"rare", whole, 0, 2, true},           {"STATS", FieldType::list, 0, 0, true},
        {"discription", text, 0, 0, true},     {"identified", flag, 0, 0, true},
        {"curced", flag, 0, 0, true},          {"type_class", whole, 0, 999, true},
        {"X", whole, 0, 34, true},             {"Y", whole, 0, 34, true},
        {"price", whole, 0, 10000000, true},   {"price_real", whole, 0, 10000000, true},
        {"amount", whole, 1, 1000, true},      {"type_none", whole, 0, 0, false},
        {"type_weapon", whole, 0, 0, false},   {"type_armor", whole, 0, 0, false},
        {"type_jewel", whole, 0, 0, false},    {"type_potion", whole, 0, 0, false},
        {"type_gold", whole, 0, 0, false},     {"type_untakable", whole, 0, 0, false},
        {"type_food", whole, 0, 0, false},     {"rare_common", whole, 0, 0, false},
        {"rare_uncommon", whole, 0, 0, false}, {"rare_legendary", whole, 0, 0, false},
    };
    const auto& table = itemFields();
    // Must stop the test on a mismatch, since the loop indexes rows by the table's size and would
    // run past its end if the table were longer.
    ASSERT_EQ(table.size(), std::size(rows));
    for (size_t i = 0; i < table.size(); ++i) {
        const Row& row = rows[i];
        EXPECT_STREQ(table[i].key, row.key);
        EXPECT_EQ(table[i].type, row.type) << row.key;
        EXPECT_EQ(table[i].set != nullptr, row.readBack) << row.key;
        // Holds for every row, constants included; records lacking keys can be read because of it.
        EXPECT_EQ(table[i].missing, platform::Missing::keep) << row.key;
        if (row.type == whole && row.readBack) {
            EXPECT_EQ(table[i].lo, row.lo) << row.key;
            EXPECT_EQ(table[i].hi, row.hi) << row.key;
            // Each bounded field must carry a non-empty text in why.
            EXPECT_STRNE(table[i].why, "") << row.key;
        }
    }
    const Row stats[] = {{"stat_name", whole, 0, 12, true},
                         {"stat_value", whole, 0, 100000, true},
                         {"stat_value2", whole, 0, 100000, true}};
    ASSERT_EQ(itemStatFields().size(), std::size(stats));
    for (size_t i = 0; i < std::size(stats); ++i) {
        EXPECT_STREQ(itemStatFields()[i].key, stats[i].key);
        EXPECT_EQ(itemStatFields()[i].lo, stats[i].lo) << stats[i].key;
        EXPECT_EQ(itemStatFields()[i].hi, stats[i].hi) << stats[i].key;
    }
}

TEST_F(ItemsTest, StoredItemsCarryEveryKindConstantFoodIncluded) {
    const Value record = itemToRecord(ItemBase(3));  // held: the record lives as long as its value
    const auto& r = *record.asRecord();
    // Plain numbers instead of the ItemBase names: renumbering a constant in the program then
    // fails here rather than silently changing what stored items mean.
    const std::pair<const char*, uint32_t> constants[] = {
        {"type_none", 0},   {"type_weapon", 1}, {"type_armor", 2},     {"type_jewel", 3},
        {"type_potion", 4}, {"type_gold", 5},   {"type_untakable", 6}, {"type_food", 7},
        {"rare_common", 0}, {"rare_uncommon", 1}, {"rare_legendary", 2}};
    for (const auto& [key, value] : constants) {
        // Some expected values are 0, so the key is first shown to hold a number before that
        // number is compared.
        ASSERT_TRUE(platform::field(r, key).isNumber()) << key;
        EXPECT_EQ(platform::field(r, key).asNumber(), value) << key;
    }
}

// A record of an older program lacks keys: each leaves its field at the initial value.
TEST_F(ItemsTest, AnOlderRecordWithoutSomeKeysGivesAnItem) {
    ItemBase food(2);
    food.type = ItemBase::type_food;
    food.makeFood();
    Value record = itemToRecord(food);
    // X, identified and amount were never changed on this food, so falling back to their initial
    // values still gives an equal item.
    for (const char* key : {"type_food", "type_untakable", "X", "identified", "amount"}) record.asRecord()->erase(key);
    const ItemPtr back = itemFromRecord(record);
    ASSERT_NE(back, nullptr);
    expectSame(*back, food);
    // The kind comes from the "type" key and is compared with the program's own constant; the
    // erased "type_food" plays no part in it.
    EXPECT_EQ(back->type, ItemBase::type_food);

    // The extreme case: a single key, with the other fourteen fields expected as the default
    // constructor leaves them.
    Value bare = Value::newRecord();
    (*bare.asRecord())["item_name"] = Value("Sword");
    const ItemPtr sword = itemFromRecord(bare);
    ASSERT_NE(sword, nullptr);
    expectSame(*sword, [] {
        ItemBase initial;
        initial.item_name = "Sword";
        return initial;
    }());
}

// Each value one past a bound, or of the wrong type, refuses the record with its key.
TEST_F(ItemsTest, ARecordOutOfBoundsIsRefusedWithItsKey) {
    struct Case {
        const char* key;
        Value value;
    };
    // NaN needs its own case because it compares false with both bounds, so a plain below-or-above
    // test would let it through. 1.5 lies within the bounds of Y but is not whole, and 1 is not
    // accepted as a flag.
    const Case cases[] = {
        {"lvl", Value(1001u)},     {"lvl", Value("seven")},   {"lvl", Value(-1)},      {"frame", Value(0u)},
        {"frame", Value(80u)},     {"type", Value(8u)},       {"rare", Value(3u)},     {"type_class", Value(1000u)},
        {"X", Value(35u)},         {"Y", Value(1.5)},         {"price", Value(10000001u)},
        {"price_real", Value(std::nan(""))},                  {"amount", Value(0u)},   {"amount", Value(1001u)},
        {"identified", Value(1u)}, {"curced", Value("yes")},  {"item_name", Value(3u)}, {"discription", Value(true)},
        {"STATS", Value(2u)},
    };
    ItemBase sword(4);
    sword.type = ItemBase::type_weapon;
    sword.makeWeapon();
    // The control: the unchanged record is accepted, so each refusal below is due to the one key
    // replaced.
    ASSERT_NE(itemFromRecord(itemToRecord(sword)), nullptr);
    for (const Case& c : cases) {
        // Built anew for each case so that earlier bad values do not pile up.
        Value record = itemToRecord(sword);
        (*record.asRecord())[c.key] = c.value;
        std::string problem;
        EXPECT_EQ(itemFromRecord(record, &problem), nullptr) << c.key;
        // The key is sought with its quotes, so a message about "price_real" does not pass for
        // "price".
        EXPECT_NE(problem.find(std::string("\"") + c.key + "\""), std::string::npos) << c.key << ": " << problem;
    }
    // A value that is no record at all is refused too, here without asking for the problem text.
    EXPECT_EQ(itemFromRecord(Value(5.0)), nullptr);
    EXPECT_EQ(itemFromRecord(Value()), nullptr);
}

// The dice and sides of a weapon are rolled one by one on every attack.
TEST_F(ItemsTest, AStatOutOfBoundsIsRefused) {
    struct Case {
        const char* key;
        Value value;
    };
    // 4294967295 is the largest 32-bit unsigned number: it fits the type, so only the upper bound
    // can refuse it.
    const Case cases[] = {{"stat_name", Value(13u)},       {"stat_value", Value(100001u)},
                          {"stat_value", Value(4294967295.0)}, {"stat_value2", Value(-2)},
                          {"stat_value2", Value("4")}};
    ItemBase sword(4);
    sword.type = ItemBase::type_weapon;
    sword.makeWeapon();
    for (const Case& c : cases) {
        Value record = itemToRecord(sword);
        auto stats = platform::field(*record.asRecord(), "STATS").asList();
        // The first stat is copied, changed and put back in the list, which the record shares with
        // this handle. This relies on makeWeapon giving at least one stat.
        auto stat = std::make_shared<platform::ValueRecord>(*stats->front().asRecord());
        (*stat)[c.key] = c.value;
        stats->front() = Value(stat);
        std::string problem;
        EXPECT_EQ(itemFromRecord(record, &problem), nullptr) << c.key;
        EXPECT_NE(problem.find(c.key), std::string::npos) << problem;
    }
    // A number among the stat records refuses the whole item; the entry is not just skipped.
    Value notAStat = itemToRecord(sword);
    const Value three(3u);
    platform::field(*notAStat.asRecord(), "STATS").asList()->push_back(three);
    EXPECT_EQ(itemFromRecord(notAStat), nullptr);
    // The bounds themselves are allowed.
    Value edge = itemToRecord(sword);
    auto stat = std::make_shared<platform::ValueRecord>(
        *platform::field(*edge.asRecord(), "STATS").asList()->front().asRecord());
    (*stat)["stat_value"] = Value(100000u);
    (*stat)["stat_name"] = Value(12u);
    platform::field(*edge.asRecord(), "STATS").asList()->front() = Value(stat);
    (*edge.asRecord())["frame"] = Value(79u);
    (*edge.asRecord())["amount"] = Value(1000u);
    const ItemPtr back = itemFromRecord(edge);
    ASSERT_NE(back, nullptr);
    // Only the kind and first value were set to their bounds; the second value is whatever the
    // weapon was made with, so it is taken from the item itself.
    EXPECT_EQ(back->STATS.front(), ItemStat(12, 100000, back->STATS.front().stat_value2));
}

}  // namespace
