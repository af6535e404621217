// The stored form of items: every field survives a write and a read, through the record
// store too, and damaged records still give an item.
#include "objects/items/ItemRecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "item_test_helpers.h"
#include "platform/file_record_store.h"

using item_test::ItemsTest;
using platform::Value;

namespace {

// Compares field by field so that a failure names the field. A field added to ItemBase has to be
// added here as well, or its loss in the record goes unnoticed.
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
        ItemBase item(1 + n % 25);
        item.generate(n % 5 == 0);
        if (item.type == ItemBase::type_none) continue;
        // Position and amount get varied values by hand, because a field lost on the way would
        // otherwise pass unnoticed whenever the item held its initial value.
        item.X = n % 7;
        item.Y = n % 11;
        item.amount = 1 + n % 5;
        const ItemPtr back = itemFromRecord(itemToRecord(item));
        // The pointer is used on the next line, so a null result has to end the test here.
        ASSERT_NE(back, nullptr);
        expectSame(*back, item);
    }
}

TEST_F(ItemsTest, RecordHoldsTheKindAndRarityConstants) {
    const Value record = itemToRecord(ItemBase(3));
    const auto& r = *record.asRecord();
    EXPECT_EQ(platform::field(r, "type_untakable").asUnsigned(), 6u);
    EXPECT_EQ(platform::field(r, "rare_legendary").asUnsigned(), 2u);
    const auto stat = platform::field(r, "STATS").asList();
    // An item without stats still stores its list, as an empty one.
    ASSERT_NE(stat, nullptr);
    EXPECT_TRUE(stat->empty());
}

TEST_F(ItemsTest, StoredItemsSurviveTheRecordStore) {
    // The process id keeps test runs at the same time apart, and the removal clears what an
    // earlier run with the same id may have left.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("item_records_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ItemBase ring(12);
    ring.rare = ItemBase::rare_legendary;
    ring.type = ItemBase::type_jewel;
    ring.makeJewel();
    ring.curced = true;
    ring.identified = false;
    // The price is worked out last because it depends on the curse and on whether the ring is
    // identified.
    ring.getPrice();
    {
        // The inner block ends the first store before the second one opens the same directory, so
        // the ring read back has to come from what flush() wrote and not from memory.
        platform::FileRecordStore store(dir.string());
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

TEST_F(ItemsTest, DamagedRecordsStillGiveAnItem) {
    const Value number(5.0), null;
    // A value that is not a record gives a null pointer; damage inside a record, as below, costs
    // only the field or the list entry concerned.
    EXPECT_EQ(itemFromRecord(number), nullptr);
    EXPECT_EQ(itemFromRecord(null), nullptr);
    Value record = Value::newRecord();
    auto& r = *record.asRecord();
    r["item_name"] = Value("Sword");
    r["lvl"] = Value("seven");  // wrong kind: the initial value stays
    r["amount"] = Value(-3.0);  // clamped
    const Value stats = Value::newList();
    stats.asList()->push_back(number);  // not a stat: skipped
    const Value stat = Value::newRecord();
    (*stat.asRecord())["stat_name"] = Value(0u);
    (*stat.asRecord())["stat_value"] = Value(2u);
    stats.asList()->push_back(stat);
    r["STATS"] = stats;
    const ItemPtr item = itemFromRecord(record);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->item_name, "Sword");
    // The text in lvl is ignored and the level stays 1, the initial value; identified is not in
    // the record at all and stays true.
    EXPECT_EQ(item->lvl, 1u);
    EXPECT_EQ(item->amount, 1u);  // a unit at least
    EXPECT_EQ(item->identified, true);
    ASSERT_EQ(item->STATS.size(), 1u);
    // The stat record names only two of its three values, and the absent third one reads as 0.
    EXPECT_EQ(item->STATS[0], ItemStat(0, 2, 0));
}

}  // namespace
