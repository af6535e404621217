/*
 * Checks that records survive being written as text and read back, first through the codec alone,
 * then through the in-memory store and the file store. What matters most is identity: a value
 * reached by two paths must come back as one object, and cycles must close on themselves. The
 * store tests follow one order: get hands out a live record, flush writes it, and only after
 * forgetAll or in a second store does get read the stored text again. Damaged text must read as an
 * empty record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/debug_log.h"
#include "platform/file_record_store.h"
#include "platform/record_store.h"
#include "platform/test_folder.h"

using namespace platform;
namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// A saved game in miniature: one grid reached as "map" and inside "maps", one tile kind
// shared by two cells.
void fillSharedGame(ValueRecord& game) {
    // Both cells hold this same pointer, so the codec has to keep one tile rather than two equal
    // copies.
    auto wall = std::make_shared<ValueRecord>(ValueRecord{{"_sprite_frame", "wall"}, {"_passable", false}});
    auto column = std::make_shared<ValueList>(ValueList{Value(wall), Value(wall)});
    auto grid = std::make_shared<ValueList>(ValueList{Value(column)});
    game["map"] = Value(grid);
    // The leading null puts the grid at index 1 and checks that a gap in a list keeps its place.
    game["maps"] = Value(std::make_shared<ValueList>(ValueList{Value(), Value(grid)}));
    game["level"] = 1u;
    game["zoom"] = 0.4;
    game["version"] = "0.9";
}

// Compares pointers where sharing matters, since a decoder that copied the grid would still pass a
// comparison of contents. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectSharedGame(const ValueRecord& game) {
    const auto map = field(game, "map").asList();
    const auto maps = field(game, "maps").asList();
    ASSERT_TRUE(map && maps);
    ASSERT_EQ(maps->size(), 2u);
    EXPECT_TRUE((*maps)[0].isNull());
    EXPECT_EQ((*maps)[1].asList(), map) << "the grid must come back as one value";
    const auto column = (*map)[0].asList();
    ASSERT_EQ(column->size(), 2u);
    EXPECT_EQ((*column)[0].asRecord(), (*column)[1].asRecord());
    EXPECT_EQ(field(*(*column)[0].asRecord(), "_sprite_frame").asText(), "wall");
    // The argument is the fallback: with true, a missing or mistyped field fails the check instead
    // of passing as false.
    EXPECT_FALSE(field(*(*column)[0].asRecord(), "_passable").asBool(true));
    EXPECT_EQ(field(game, "level").asUnsigned(), 1u);
    EXPECT_DOUBLE_EQ(field(game, "zoom").asNumber(), 0.4);
    EXPECT_EQ(field(game, "version").asText(), "0.9");
}

}  // namespace

TEST(RecordCodec, SharedValuesComeBackAsOneValue) {
    ValueRecord game;
    fillSharedGame(game);
    const RecordPtr back = RecordStore::decode(RecordStore::encode(game));
    ASSERT_TRUE(back);
    expectSharedGame(*back);
    // A change through one path is seen through the other, as before the round trip.
    auto grid = field(*back, "map").asList();
    (*(*grid)[0].asList())[0] = Value("opened door");
    // Reaches the same cell through the second entry of "maps", so the text shows up only if both
    // paths lead to one grid.
    EXPECT_EQ((*(*field(*back, "maps").asList())[1].asList())[0].asList()->at(0).asText(), "opened door");
}

TEST(RecordCodec, CyclesAndDollarKeysSurvive) {
    ValueRecord root;
    auto loop = std::make_shared<ValueList>();
    // The list now holds itself, so an encoder that simply descended into each value would not
    // end.
    loop->push_back(Value(loop));
    root["loop"] = Value(loop);
    // These keys are spelled like the codec's own markers. Written unguarded, {"$ref": 7} would be
    // read as a reference to a shared value instead of plain data.
    root["odd"] = Value(std::make_shared<ValueRecord>(ValueRecord{{"$ref", 7u}, {"$list", "x"}}));
    const RecordPtr back = RecordStore::decode(RecordStore::encode(root));
    ASSERT_TRUE(back);
    auto l = field(*back, "loop").asList();
    ASSERT_TRUE(l);
    EXPECT_EQ((*l)[0].asList(), l);
    auto odd = field(*back, "odd").asRecord();
    ASSERT_TRUE(odd);
    EXPECT_EQ(field(*odd, "$ref").asUnsigned(), 7u);
    EXPECT_EQ(field(*odd, "$list").asText(), "x");
    loop->clear();  // break the cycles so the test leaks nothing
    l->clear();
}

// Shared values inside shared values, and a cycle that runs through records: each comes
// back with the same sharing, and a change through one path shows through the others.
TEST(RecordCodec, NestedSharingAndCyclesThroughRecordsSurvive) {
    ValueRecord root;
    auto tile = std::make_shared<ValueRecord>(ValueRecord{{"frame", "wall"}});
    // The tile is reached three ways, twice from here and once as "kind", while this list is
    // itself shared by the level and the root.
    auto cells = std::make_shared<ValueList>(ValueList{Value(tile), Value(tile)});
    auto level = std::make_shared<ValueRecord>(ValueRecord{{"cells", Value(cells)}, {"kind", Value(tile)}});
    root["level"] = Value(level);
    root["again"] = Value(level);
    root["cells"] = Value(cells);
    auto room = std::make_shared<ValueRecord>();
    auto door = std::make_shared<ValueRecord>(ValueRecord{{"room", Value(room)}});
    (*room)["door"] = Value(door);
    root["room"] = Value(room);
    (*level)["self"] = Value(level);  // the shared record holds itself too

    const RecordPtr back = RecordStore::decode(RecordStore::encode(root));
    ASSERT_TRUE(back);
    const auto lv = field(*back, "level").asRecord();
    ASSERT_TRUE(lv);
    EXPECT_EQ(field(*back, "again").asRecord(), lv);
    EXPECT_EQ(field(*lv, "self").asRecord(), lv);
    const auto cs = field(*lv, "cells").asList();
    ASSERT_TRUE(cs);
    EXPECT_EQ(field(*back, "cells").asList(), cs);
    ASSERT_EQ(cs->size(), 2u);
    EXPECT_EQ((*cs)[0].asRecord(), (*cs)[1].asRecord());
    EXPECT_EQ(field(*lv, "kind").asRecord(), (*cs)[0].asRecord());
    // Encoding the decoded graph must give the same text, which also catches sharing that was lost
    // or added on the way.
    EXPECT_EQ(RecordStore::encode(*back), RecordStore::encode(root));
    (*field(*lv, "kind").asRecord())["frame"] = "door";
    // The change was made through the level's "kind" and is read here through the root's "cells",
    // second entry.
    EXPECT_EQ(field(*(*field(*back, "cells").asList())[1].asRecord(), "frame").asText(), "door");

    const auto rm = field(*back, "room").asRecord();
    ASSERT_TRUE(rm);
    const auto dr = field(*rm, "door").asRecord();
    ASSERT_TRUE(dr);
    EXPECT_EQ(field(*dr, "room").asRecord(), rm);
    level->clear();  // break the cycles of the original (the decoded one frees itself)
    room->clear();
}

TEST(RecordCodec, TextsAndNumbersReadBackExactly) {
    // Picked for the edges: characters that need escaping, fractions with no exact binary form,
    // and the largest uint32_t and smallest int32_t. 9007199254740993.0 is 2^53 + 1, which a
    // double already rounds to 9007199254740992, so it is the rounded value that must come back.
    const std::vector<Value> values{
        Value("quote \" backslash \\ tab \t newline \n bell \x07"), Value("Привет, герой"), Value(""),
        Value(0.1), Value(-0.4), Value(1.0 / 3), Value(1e300), Value(4294967295u), Value(-2147483647 - 1),
        Value(9007199254740993.0), Value(true), Value(nullptr),
    };
    // Keys "k0", "k1", ... (built by appending: GCC 12 warns wrongly on "k" + to_string).
    auto key = [](size_t i) { return std::string(1, 'k').append(std::to_string(i)); };
    ValueRecord r;
    for (size_t i = 0; i < values.size(); ++i) r[key(i)] = values[i];
    const RecordPtr back = RecordStore::decode(RecordStore::encode(r));
    ASSERT_TRUE(back);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(field(*back, key(i)) == values[i]) << i;
    // Bytes that are not UTF-8 would make the file unreadable: they are replaced.
    r.clear();
    // The literal is split because b is a hex digit and would otherwise be taken into the \xC3
    // escape. 0xFF cannot occur in UTF-8 and 0xC3 lacks its second byte, so each becomes one
    // U+FFFD and the b after them is kept.
    r["bad"] = Value(std::string("a\xFF\xC3") + "b");
    const RecordPtr fixed = RecordStore::decode(RecordStore::encode(r));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(field(*fixed, "bad").asText(), "a\uFFFD\uFFFDb");
    // JSON has no way to write infinity, so it is stored as null.
    r["inf"] = Value(INFINITY);
    EXPECT_TRUE(field(*RecordStore::decode(RecordStore::encode(r)), "inf").isNull());
}

TEST(RecordCodec, RejectsTextThatIsNotARecord) {
    // Besides cut text, this covers valid JSON whose top level is not a record, a reference to an
    // id that was not defined, and a "$list" that holds a number.
    for (const char* bad : {"", "{", "[1,2]", "42", "{\"a\": {\"$ref\": 9}}", "{\"a\": {\"$list\": 3}}"}) {
        EXPECT_EQ(RecordStore::decode(bad), nullptr) << bad;
    }
}

TEST(RecordValue, ReadersCutTowardZeroAndClamp) {
    // Cutting comes before clamping: 2.9 gives 2 and -2.9 gives -2, while -3.0 has no unsigned
    // form and becomes 0, and 1e12 stops at INT32_MAX.
    EXPECT_EQ(Value(2.9).asUnsigned(), 2u);
    EXPECT_EQ(Value(-3.0).asUnsigned(), 0u);
    EXPECT_EQ(Value(-2.9).asSigned(), -2);
    EXPECT_EQ(Value(1e12).asSigned(), INT32_MAX);
    // A text is not parsed as a number, even when it holds digits; the caller's fallback is
    // returned.
    EXPECT_EQ(Value("7").asUnsigned(5), 5u);
    EXPECT_TRUE(Value(ListPtr{}).isNull());
}

TEST(MemoryRecordStore, GetFlushAndReadAgain) {
    MemoryRecordStore store;
    EXPECT_FALSE(store.exists("morvath"));
    // An absent record still yields an object to fill in, so callers need no null check here.
    EXPECT_TRUE(store.get("morvath")->empty());
    fillSharedGame(*store.get("morvath"));
    EXPECT_EQ(store.get("morvath"), store.get("morvath"));  // one object until forgotten
    EXPECT_FALSE(store.storedText("morvath")) << "nothing is written before a flush";
    store.flush("morvath");
    // Drops the live object, so the next get has to decode the flushed text; without this the
    // check would only look at the object filled above.
    store.forgetAll();
    expectSharedGame(*store.get("morvath"));
}

TEST(MemoryRecordStore, MalformedTextReadsAsAbsent) {
    MemoryRecordStore store;
    // Cut in the middle of "true", so the text cannot be decoded.
    store.setStoredText("morvath_settings", "{\"music\": tru");
    DebugLogCapture log;
    EXPECT_TRUE(store.get("morvath_settings")->empty());
    EXPECT_TRUE(log.contains("morvath_settings"));
}

TEST(FileRecordStore, WritesOneJsonFilePerRecordAndReadsItBack) {
    TempFolder dir;
    {
        // The inner scope ends this store before the files are examined, so what is read later
        // comes from disk.
        FileRecordStore store(dir.str());
        fillSharedGame(*store.get("morvath"));
        (*store.get("morvath_save_2"))["canload"] = true;
        store.flush("morvath");
        store.flush("morvath_save_2");
    }
    EXPECT_TRUE(fs::exists(dir / "morvath.json"));
    EXPECT_EQ(readFile(dir / "morvath_save_2.json"), "{\"canload\":true}");
    std::set<fs::path> files;
    for (const auto& f : fs::directory_iterator(dir.str())) files.insert(f.path().filename());
    EXPECT_EQ(files, (std::set<fs::path>{"morvath.json", "morvath_save_2.json"})) << "no temporary file stays";
    FileRecordStore again(dir.str());
    expectSharedGame(*again.get("morvath"));
    EXPECT_TRUE(field(*again.get("morvath_save_2"), "canload").asBool());
}

TEST(FileRecordStore, MalformedFileIsKeptAsideAndReadAsAbsent) {
    TempFolder dir;
    FileRecordStore store(dir.str());
    // Written after the store was built: the file is read at the first get, not at construction.
    writeFile(dir / "morvath.json", "{\"level\": 3,");
    writeFile(dir / "morvath.json.bad", "older bad copy");
    DebugLogCapture log;
    EXPECT_TRUE(store.get("morvath")->empty());
    // The name ending in .bad is already taken, so the damaged file gets the next free number and
    // the older copy stays as it was.
    EXPECT_TRUE(log.contains("morvath.json.bad1")) << log.text();
    EXPECT_FALSE(fs::exists(dir / "morvath.json"));
    EXPECT_EQ(readFile(dir / "morvath.json.bad1"), "{\"level\": 3,");
    EXPECT_EQ(readFile(dir / "morvath.json.bad"), "older bad copy");
    // The game goes on: a new record can be written in its place.
    (*store.get("morvath"))["level"] = 1u;
    store.flush("morvath");
    // A second store has no live record to hand out, so the level must come from the new file.
    FileRecordStore again(dir.str());
    EXPECT_EQ(field(*again.get("morvath"), "level").asUnsigned(), 1u);
}

TEST(FileRecordStore, NamesStayInsideTheFolder) {
    TempFolder dir;
    FileRecordStore store(dir.str());
    (*store.get("../escape"))["x"] = 1u;
    store.flush("../escape");
    // The dots and the slash are percent-encoded, turning "../escape" into "%2E%2E%2Fescape", a
    // plain file name that cannot climb to the parent folder.
    EXPECT_TRUE(fs::exists(dir / "%2E%2E%2Fescape.json"));
    EXPECT_FALSE(fs::exists(fs::path(dir.str()).parent_path() / "escape.json"));
}
