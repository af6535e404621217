// The settings record's fields and bounds: a value no screen or gesture writes is never
// stored, and a stored one makes the record damaged.
#include "system/settings_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/debug_log.h"
#include "platform/record_store.h"

using platform::Value;

namespace {

class SettingsRecord : public ::testing::Test {
protected:
    // Not owned: SetUp hands the object itself to setRecordStore, so use this pointer only inside
    // a test body.
    platform::MemoryRecordStore* store = nullptr;
    void SetUp() override {
        auto memory = std::make_unique<platform::MemoryRecordStore>();
        // The pointer has to be taken before the move below, which leaves memory null.
        store = memory.get();
        platform::setRecordStore(std::move(memory));
    }
    void TearDown() override { platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>()); }
};

TEST_F(SettingsRecord, FourFieldsAbsentMeaningTheirDefaults) {
    const auto& table = settings_record::fields();
    // Order matters as well as spelling: keys[i] is compared with row i, and the zoom checks below
    // rely on zoom being row 2.
    const char* keys[] = {"music", "sound", "zoom", "full_game"};
    ASSERT_EQ(table.size(), std::size(keys));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].key, keys[i]);
        EXPECT_EQ(table[i].missing, platform::Missing::keep) << keys[i];
    }
    EXPECT_EQ(table[2].type, platform::FieldType::real);
    EXPECT_EQ(table[2].lo, 0.4);
    EXPECT_EQ(table[2].hi, 2);
    EXPECT_TRUE(platform::checkFields(table, platform::ValueRecord{}).empty()) << "an empty record is sound";
}

TEST_F(SettingsRecord, AValueItsRowRefusesIsNotStored) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        Value value;
        bool stored;
    };
    // Both zoom bounds are inclusive: 0.4 and 2.0 are stored, 0.39 and 2.01 refused.
    // 0.40000000000000013 must come back exactly equal, so the stored text may not round it. Types
    // are not converted: the text "1" is no zoom and the number 0 is no false.
    const Case cases[] = {
        {"zoom", Value(0.4), true},          {"zoom", Value(2.0), true},       {"zoom", Value(0.40000000000000013), true},
        {"zoom", Value(std::nan("")), false}, {"zoom", Value(inf), false},     {"zoom", Value(2.01), false},
        {"zoom", Value(0.39), false},         {"zoom", Value("1"), false},     {"music", Value(false), true},
        {"music", Value(0u), false},          {"sound", Value("off"), false},  {"full_game", Value(1u), false},
    };
    for (const Case& c : cases) {
        store->setStoredText("morvath_settings", R"({"zoom": 1.5})");
        // Makes each case start from the text just planted, not from the record the case before
        // left in memory.
        platform::recordStore().forgetAll();
        EXPECT_EQ(settings_record::store(c.key, c.value), c.stored) << c.key;
        const auto text = store->storedText("morvath_settings");
        ASSERT_TRUE(text);
        // Decodes the stored text itself, so the check covers what was written and not only the
        // record held in memory.
        const Value now = platform::field(*platform::RecordStore::decode(*text), c.key);
        if (c.stored) EXPECT_TRUE(now == c.value) << c.key << " " << *text;
        else EXPECT_EQ(*text, R"({"zoom": 1.5})") << c.key << ": untouched";
    }
}

TEST_F(SettingsRecord, ADamagedRecordIsSetAsideForTheOneBefore) {
    store->setStoredText("morvath_settings", R"({"music": false, "zoom": "big"})");
    // Must exist before record() is called, or the message about the damage is missed.
    platform::DebugLogCapture log;
    // One bad field condemns the whole record: the valid music value goes too, and with no earlier
    // record to return to, the result is empty.
    EXPECT_TRUE(settings_record::record()->empty());
    EXPECT_TRUE(log.contains("settings are damaged")) << log.text();
    EXPECT_FALSE(store->storedText("morvath_settings"));
    ASSERT_EQ(store->setAsideTexts().size(), 1u);

    // A sound record is stored first, then the number 3 is put straight into the live record,
    // bypassing the check in store(), and flushed. The next read finds sound damaged and falls
    // back to the record holding only music.
    settings_record::store("music", Value(false));
    (*platform::recordStore().get("morvath_settings"))["sound"] = Value(3u);
    platform::recordStore().flush("morvath_settings");
    platform::recordStore().forgetAll();
    const platform::RecordPtr back = settings_record::record();
    EXPECT_TRUE(platform::field(*back, "music") == Value(false)) << "the record before the damaged one";
    EXPECT_TRUE(platform::field(*back, "sound").isNull());
}

}  // namespace
