// The achievement keeper: its keys and names, reading and writing "morvath_ach", and reports
// that change nothing.
#include "system/Achivments.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang.h"
#include "platform/debug_log.h"
#include "platform/record_store.h"

namespace {

// Checks the achievement keeper against a record store held in memory, so a test can set the
// stored text and look at it afterwards. The keeper is a single shared object, so SetUp and
// TearDown both install a fresh store and clear it. Most tests begin with storedAs, which plants a
// text and makes the keeper load it, and then compare the keeper's values, the record in memory
// and the stored text. These last two differ until a flush, and several tests depend on that.
class AchievementKeeper : public ::testing::Test {
protected:
    // Not owned: the object belongs to the global record store, and the pointer is good until the
    // next setRecordStore.
    platform::MemoryRecordStore* store = nullptr;
    void SetUp() override {
        // The language is set before clear, because clear takes the display names from the
        // language in force.
        lang::SetLang(lang::_LANG_ENGLISH);
        auto memory = std::make_unique<platform::MemoryRecordStore>();
        // The pointer has to be taken before the move, which leaves memory empty.
        store = memory.get();
        platform::setRecordStore(std::move(memory));
        Achivments::getInstance().clear();
    }
    void TearDown() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        // Replacing the store destroys the one store points to. The next test in the process finds
        // an empty store and English names.
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        Achivments::getInstance().clear();
    }
    // What a previous run left in the record, then a fresh read.
    Achivments& storedAs(const std::string& json) {
        store->setStoredText("morvath_ach", json);
        // Drops the copy of the record already in memory, so that load goes back to the text just
        // planted.
        platform::recordStore().forget("morvath_ach");
        Achivments& keeper = Achivments::getInstance();
        keeper.load();
        return keeper;
    }
};

TEST_F(AchievementKeeper, FourteenKeysWithTheirNames) {
    struct Row {
        const char* key;
        const char* english;
    };
    // The order is part of the check: values are stored by position without their keys, so
    // swapping two keys would give a player's saved value to another achievement.
    const Row rows[] = {
        {"Butcher", "mincer"},          {"Elder Beholder", "little eyes"},   {"Bodhi", "Bodhi head"},
        {"hunger", "Starving"},         {"hardcore", "Hardcore difficulty"}, {"rogue", "Berserker class"},
        {"huntress", "Huntress class"}, {"cleric", "Cleric class"},          {"VampireLord", "Vampire hunter"},
        {"SlimeLord", "Sticky victory"}, {"Leoric", "Royal bones"},          {"HellHoundLord", "Dog on a leash"},
        {"Lilith", "Femme fatale"},     {"Void", "The Fifth Element"},
    };
    const Achivments& keeper = Achivments::getInstance();
    // The sizes are asserted first because the loop uses the same index for all three lists.
    ASSERT_EQ(Achivments::count, std::size(rows));
    ASSERT_EQ(keeper.ach_display.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_STREQ(Achivments::ach_names[i], rows[i].key) << i;
        EXPECT_EQ(keeper.ach_display[i], rows[i].english) << i;
    }
}

TEST_F(AchievementKeeper, DisplayNamesAreThoseOfTheLanguageInForce) {
    lang::SetLang(lang::_LANG_RUSSIAN);
    // The names were taken in English during SetUp; a new clear is needed for the change of
    // language to show.
    Achivments::getInstance().clear();
    EXPECT_EQ(Achivments::getInstance().ach_display, lang::russian().ach_display);
}

TEST_F(AchievementKeeper, ValuesAsTheRecordHoldsThem) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<uint32_t> values;
    };
    const std::vector<uint32_t> zeros(14, 0);
    // The row without a record has to stay first, as the later rows leave a text in the store. A
    // record with saved false gives 14 zeros whatever its values say, while a saved list is taken
    // as it is, neither padded to 14 nor reduced to 0 and 1. 4294967295 is the largest 32-bit
    // unsigned number.
    const Case cases[] = {
        {"no record", nullptr, zeros},
        {"never saved", R"({"saved": false, "values": [1, 1, 1]})", zeros},
        {"saved", R"({"saved": true, "values": [0,0,0,0,0,1,0,0,0,0,0,0,0,1]})",
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"a short list stays short", R"({"saved": true, "values": [1, 0, 1]})", {1, 0, 1}},
        {"saved without values", R"({"saved": true})", {}},
        {"values not only 1 and 0", R"({"saved": true, "values": [1, 0, 2]})", {1, 0, 2}},
        {"the widest value", R"({"saved": true, "values": [4294967295]})", {4294967295u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null json cannot become the std::string that storedAs takes, so that row loads
        // directly from the empty store of SetUp.
        Achivments& keeper = c.json ? storedAs(c.json) : Achivments::getInstance();
        if (!c.json) keeper.load();
        EXPECT_TRUE(keeper.loaded);
        EXPECT_EQ(keeper.ach_values, c.values);
    }
}

// A record no program writes is set aside: the values are all 0, or those of the record
// before its last write when that one passes.
TEST_F(AchievementKeeper, ADamagedRecordIsSetAside) {
    // Each text breaks one rule: a string, a negative number, a fraction or a null among the
    // values, 4294967296 as one more than 32 bits hold, a number for saved, an object for the
    // list, and 15 values for 14 keys.
    const char* damaged[] = {
        R"({"saved": true, "values": [1, "1"]})",  R"({"saved": true, "values": [1, -1]})",
        R"({"saved": true, "values": [1.5]})",     R"({"saved": true, "values": [1, null]})",
        R"({"saved": true, "values": [4294967296]})", R"({"saved": 1, "values": [1]})",
        R"({"saved": true, "values": {"0": 1}})",
        R"({"saved": true, "values": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]})",
    };
    const std::vector<uint32_t> zeros(14, 0);
    for (const char* json : damaged) {
        // A new capture for each text, so the message of an earlier one cannot satisfy the check.
        platform::DebugLogCapture log;
        Achivments& keeper = storedAs(json);
        EXPECT_EQ(keeper.ach_values, zeros) << json;
        EXPECT_TRUE(log.contains("achievements are damaged")) << json << ": " << log.text();
        EXPECT_FALSE(store->storedText("morvath_ach")) << json << " is kept aside, not left in place";
    }
    // Sets up the fallback: a good text is stored first, then the record in memory is spoiled and
    // flushed over it. The last write is now damaged and the one before it is good, so load must
    // give {0, 1}.
    store->setStoredText("morvath_ach", R"({"saved": true, "values": [0, 1]})");
    platform::recordStore().forget("morvath_ach");
    (*platform::recordStore().get("morvath_ach"))["values"] = platform::Value("damaged");
    platform::recordStore().flush("morvath_ach");
    // Without this, load could be served from memory and never meet the damaged text.
    platform::recordStore().forget("morvath_ach");
    Achivments::getInstance().load();
    EXPECT_EQ(Achivments::getInstance().ach_values, (std::vector<uint32_t>{0, 1}));
}

TEST_F(AchievementKeeper, ValueByKey) {
    // Six values cover the keys up to rogue at index 5; Void at index 13 lies past the end and
    // must read as 0.
    Achivments& keeper = storedAs(R"({"saved": true, "values": [0, 1, 0, 0, 0, 2]})");
    EXPECT_EQ(keeper.AchValue("Butcher"), 0u);
    EXPECT_EQ(keeper.AchValue("Elder Beholder"), 1u);
    EXPECT_EQ(keeper.AchValue("rogue"), 2u);
    EXPECT_EQ(keeper.AchValue("Void"), 0u);  // beyond the stored list
    EXPECT_EQ(keeper.AchValue("normal"), 0u);  // a report that is no key
    EXPECT_EQ(keeper.AchValue("Rat"), 0u);
    // earned takes a position, not a key, and accepts exactly 1. Position 13 is beyond the list
    // and gives false, not a read out of range.
    EXPECT_TRUE(keeper.earned(1));
    EXPECT_FALSE(keeper.earned(5));  // 2 is not 1
    EXPECT_FALSE(keeper.earned(13));
}

TEST_F(AchievementKeeper, SaveWritesTheRecordWithoutFlushing) {
    // A record that was never saved gives 14 zeros, so index 7, the key cleric, exists and can be
    // set below.
    Achivments& keeper = storedAs(R"({"saved": false})");
    keeper.ach_values[7] = 1;
    keeper.save();
    EXPECT_EQ(store->storedText("morvath_ach"), std::string(R"({"saved": false})"));  // not flushed
    // save has changed the record in memory, which get returns, while the stored text checked
    // above is still the old one.
    const platform::RecordPtr record = platform::recordStore().get("morvath_ach");
    EXPECT_TRUE(platform::field(*record, "saved").asBool());
    const platform::ListPtr values = platform::field(*record, "values").asList();
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 14u);
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ((*values)[i].asUnsigned(), i == 7 ? 1u : 0u) << i;
    // Once flushed, the next run reads it back.
    platform::recordStore().flush("morvath_ach");
    // Forgetting the record makes the load below read the flushed text, as a new run of the
    // program would.
    platform::recordStore().forget("morvath_ach");
    keeper.load();
    EXPECT_EQ(keeper.AchValue("cleric"), 1u);
}

TEST_F(AchievementKeeper, ReportsChangeNothing) {
    const char* json = R"({"saved": true, "values": [0,0,0,0,0,1,0,0,0,0,0,0,0,0]})";
    Achivments& keeper = storedAs(json);
    // A copy, not a reference, or the comparisons below would hold the list against itself.
    const std::vector<uint32_t> before = keeper.ach_values;
    for (const char* key : Achivments::ach_names) keeper.getAch(key);
    // Names that are no keys are reported as well, and the keeper must accept them without
    // touching a value.
    keeper.getAch("normal");
    keeper.getAch("Rat");
    EXPECT_EQ(keeper.ach_values, before);
    EXPECT_EQ(store->storedText("morvath_ach"), std::string(json));
    // Loading again would bring out a change that a report had made to the record behind the
    // keeper's list.
    keeper.load();
    EXPECT_EQ(keeper.ach_values, before);
    // 14 keys and the two other names make 16. The list is kept in the order of the calls, and the
    // load just before does not empty it.
    EXPECT_EQ(keeper.reports().size(), 16u);
    EXPECT_EQ(keeper.reports().back(), "Rat");
}

}  // namespace
