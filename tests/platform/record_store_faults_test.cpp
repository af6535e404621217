// What no stored file and no failure while writing may do: crash the reader, leave a broken
// record, or lose both the old and the new version.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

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

// A record with the shapes a saved game has: shared tile kinds in a grid reached twice,
// numbers, texts, a list with gaps.
std::string sampleText() {
    ValueRecord r;
    auto floor = std::make_shared<ValueRecord>(ValueRecord{{"_sprite_frame", "floor_"}, {"_passable", true}});
    auto wall = std::make_shared<ValueRecord>(ValueRecord{{"_sprite_frame", "wall_"}, {"_passable", false}});
    auto grid = std::make_shared<ValueList>();
    for (int x = 0; x < 4; ++x) {
        auto column = std::make_shared<ValueList>();
        for (int y = 0; y < 4; ++y) column->push_back(Value((x + y) % 2 ? floor : wall));
        grid->push_back(Value(column));
    }
    r["map"] = Value(grid);
    r["maps"] = Value(std::make_shared<ValueList>(ValueList{Value(grid)}));
    r["inv_equip"] = Value(std::make_shared<ValueList>(ValueList{Value(), Value("Ягоды")}));
    r["food"] = -3;
    r["zoom"] = 0.4;
    return RecordStore::encode(r);
}

std::string nested(size_t depth, char open, char close) {
    std::string t = "{\"a\":";
    t += std::string(depth, open);
    t += std::string(depth, close);
    t += "}";
    return t;
}

uint32_t storedNumber(FileRecordStore& store, const std::string& name) {
    return field(*store.get(name), "n").asUnsigned(999999);
}

}  // namespace

TEST(RecordReader, RefusesNestingBeyondTheLimitWithoutCrashing) {
    EXPECT_NE(RecordStore::decode(nested(RecordStore::kMaxNesting - 2, '[', ']')), nullptr);
    for (size_t depth : {size_t(RecordStore::kMaxNesting), size_t(30000), size_t(1000000)}) {
        EXPECT_EQ(RecordStore::decode(nested(depth, '[', ']')), nullptr) << depth;
        std::string records = "{";
        for (size_t i = 0; i < depth; ++i) records += "\"a\":{";
        records += std::string(depth + 1, '}');
        EXPECT_EQ(RecordStore::decode(records), nullptr) << depth;
    }
}

TEST(RecordReader, DeepSettingsFileIsKeptAsideSoTheNextStartIsClean) {
    TempFolder dir;
    writeFile(dir / "morvath_settings.json", nested(30000, '[', ']'));
    {
        DebugLogCapture log;
        FileRecordStore store(dir.str());
        EXPECT_TRUE(store.get("morvath_settings")->empty());
        EXPECT_TRUE(log.contains("morvath_settings.json.bad")) << log.text();
    }
    EXPECT_FALSE(fs::exists(dir / "morvath_settings.json"));
    EXPECT_EQ(readFile(dir / "morvath_settings.json.bad").size(), nested(30000, '[', ']').size());
    DebugLogCapture quiet;
    FileRecordStore next(dir.str());
    EXPECT_TRUE(next.get("morvath_settings")->empty());
    EXPECT_FALSE(quiet.contains("unreadable"));
}

// Every cut of a good text and many random changes to it either read as a record or are
// refused; none crashes, and a cut text is never taken for the whole one.
TEST(RecordReader, TruncatedAndRandomBytesAreRefusedOrRead) {
    const std::string good = sampleText();
    const RecordPtr whole = RecordStore::decode(good);
    ASSERT_TRUE(whole);
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_EQ(RecordStore::decode(good.substr(0, n)), nullptr) << "cut at " << n;
    }
    std::mt19937 rng(7);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string bad = good;
        const int changes = 1 + static_cast<int>(rng() % 4);
        for (int c = 0; c < changes; ++c) bad[rng() % bad.size()] = static_cast<char>(rng() % 256);
        (void)RecordStore::decode(bad);
    }
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(rng() % 256);
    EXPECT_EQ(RecordStore::decode(noise), nullptr);
}

TEST(RecordReader, RefusesReferencesOutOfOrder) {
    for (const char* bad : {
             "{\"a\":{\"$id\":2,\"$list\":[]}}",                          // ids count from 1
             "{\"a\":{\"$id\":1,\"$list\":[]},\"b\":{\"$id\":1,\"$list\":[]}}",  // used twice
             "{\"a\":{\"$refs\":[1]}}",                                   // nothing read yet
             "{\"a\":{\"$refs\":[{\"$id\":1,\"$record\":{}},2]}}",         // id 2 unknown
             "{\"a\":{\"$refs\":[1.5]}}", "{\"a\":{\"$id\":1}}", "{\"a\":{\"$ref\":1,\"b\":2}}",
             "{\"a\":01}", "{\"a\":1.}", "{\"a\":\"\\x\"}", "{\"a\":\"tab\there\"}", "{} {}"}) {
        EXPECT_EQ(RecordStore::decode(bad), nullptr) << bad;
    }
    const RecordPtr ok = RecordStore::decode(
        " {\"a\" : {\"$refs\":[{\"$id\":1,\"$record\":{\"k\":-1.5e2}},1]}, \"u\":\"\\u00e9\\ud83d\\ude00\"} ");
    ASSERT_TRUE(ok);
    const auto a = field(*ok, "a").asList();
    ASSERT_TRUE(a && a->size() == 2);
    EXPECT_EQ((*a)[0].asRecord(), (*a)[1].asRecord());
    EXPECT_DOUBLE_EQ(field(*(*a)[0].asRecord(), "k").asNumber(), -150);
    EXPECT_EQ(field(*ok, "u").asText(), "é😀");
}

// A grid of shared kinds costs a few bytes a cell, not a record a cell.
TEST(RecordCodec, GridOfSharedKindsIsWrittenAsReferences) {
    ValueRecord r;
    auto kind = std::make_shared<ValueRecord>(ValueRecord{{"_sprite_frame", "floor_"}, {"_passable", true},
                                                          {"_openable", false}, {"_visible", false},
                                                          {"_can_see_thru", true}});
    auto grid = std::make_shared<ValueList>();
    for (int x = 0; x < 35; ++x) grid->push_back(Value(std::make_shared<ValueList>(35, Value(kind))));
    r["map"] = Value(grid);
    const std::string text = RecordStore::encode(r);
    EXPECT_LT(text.size(), 35u * 35u * 3u) << text.substr(0, 200);
    const RecordPtr back = RecordStore::decode(text);
    ASSERT_TRUE(back);
    const auto g = field(*back, "map").asList();
    ASSERT_EQ(g->size(), 35u);
    for (const auto& column : *g) {
        ASSERT_EQ(column.asList()->size(), 35u);
        for (const auto& cell : *column.asList()) EXPECT_EQ(cell.asRecord(), (*(*g)[0].asList())[0].asRecord());
    }
    EXPECT_TRUE(*field(*back, "map").asList() == *grid);
}

// A crash at each step of a flush leaves the old record or the new one in place, and the
// backup is always a whole record too.
TEST(FileRecordStore, CrashAtEveryStepLeavesOldOrNew) {
    for (auto crash : {FileRecordStore::Step::written, FileRecordStore::Step::backedUp,
                       FileRecordStore::Step::renamed, FileRecordStore::Step::synced}) {
        TempFolder dir;
        FileRecordStore store(dir.str());
        for (uint32_t n : {1u, 2u}) {
            (*store.get("r"))["n"] = n;
            store.flush("r");
        }
        (*store.get("r"))["n"] = 3u;
        store.atStep = [crash](FileRecordStore::Step s) {
            if (s == crash) throw std::runtime_error("power cut");
        };
        EXPECT_THROW(store.flush("r"), std::runtime_error);

        FileRecordStore after(dir.str());
        const uint32_t now = storedNumber(after, "r");
        const bool renamed = crash == FileRecordStore::Step::renamed || crash == FileRecordStore::Step::synced;
        EXPECT_EQ(now, renamed ? 3u : 2u) << static_cast<int>(crash);
        const RecordPtr backup = after.backup("r");
        ASSERT_TRUE(backup);
        const uint32_t before = field(*backup, "n").asUnsigned();
        EXPECT_TRUE(before == (crash == FileRecordStore::Step::written ? 1u : 2u)) << before;
        // The next flush goes through, whatever was left over.
        (*after.get("r"))["n"] = 4u;
        after.flush("r");
        FileRecordStore third(dir.str());
        EXPECT_EQ(storedNumber(third, "r"), 4u);
    }
}

TEST(FileRecordStore, BackupIsTheVersionBeforeTheLastFlush) {
    TempFolder dir;
    FileRecordStore store(dir.str());
    EXPECT_EQ(store.backup("r"), nullptr);
    for (uint32_t n : {1u, 2u, 3u}) {
        (*store.get("r"))["n"] = n;
        store.flush("r");
    }
    EXPECT_EQ(field(*store.backup("r"), "n").asUnsigned(), 2u);
    // A record set aside keeps its backup: the next flush does not replace the backup
    // with nothing.
    DebugLogCapture log;
    store.setAside("r");
    EXPECT_TRUE(fs::exists(dir / "r.json.bad"));
    EXPECT_TRUE(store.get("r")->empty());
    (*store.get("r"))["n"] = 9u;
    store.flush("r");
    EXPECT_EQ(field(*store.backup("r"), "n").asUnsigned(), 2u);
    EXPECT_EQ(readFile(dir / "r.json.bad"), "{\"n\":3}");
}

// A data folder that cannot exist (its parent is a file), which holds even for root.
TEST(FileRecordStore, UnwritableFolderIsReportedOnceAndPlayGoesOn) {
    TempFolder dir;
    writeFile(dir / "file", "not a folder");
    DebugLogCapture log;
    FileRecordStore store((dir / "file" / "data").string());
    for (uint32_t n = 1; n < 6; ++n) {
        (*store.get("r"))["n"] = n;
        store.flush("r");
    }
    const std::string text = log.text();
    size_t reports = 0;
    for (size_t at = text.find("Cannot"); at != std::string::npos; at = text.find("Cannot", at + 1)) ++reports;
    EXPECT_EQ(reports, 1u) << text;
    EXPECT_EQ(field(*store.get("r"), "n").asUnsigned(), 5u) << "the game keeps its values in memory";
}

// Two programs flushing one record at the same time: every read in between finds a whole
// record written by one of them.
TEST(FileRecordStore, TwoStoresWritingOneRecordNeverLeaveABrokenFile) {
    TempFolder dir;
    const std::string big(20000, 'x');  // long enough that a torn write would show
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            FileRecordStore store(dir.str());
            for (uint32_t n = 0; n < 300; ++n) {
                auto r = store.get("shared");
                (*r)["writer"] = static_cast<uint32_t>(c);
                (*r)["n"] = n;
                (*r)["pad"] = big;
                store.flush("shared");
            }
            ::_exit(0);
        }
    }
    // Read all the time the writers run.
    int broken = 0, whole = 0, running = 2;
    while (running > 0) {
        const std::string text = readFile(dir / "shared.json");
        if (!text.empty()) {  // empty: not written yet
            const RecordPtr r = RecordStore::decode(text);
            if (!r || field(*r, "pad").asText() != big) ++broken;
            else ++whole;
        }
        for (pid_t& child : children) {
            int status = 0;
            if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                child = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(broken, 0);
    EXPECT_GT(whole, 0);
    FileRecordStore store(dir.str());
    EXPECT_EQ(field(*store.get("shared"), "n").asUnsigned(), 299u);
    for (const auto& f : fs::directory_iterator(dir.str())) {
        EXPECT_EQ(f.path().filename().string().find(".tmp-"), std::string::npos) << f.path();
    }
}

// Writing the same text again (as "canload" = true at every save) leaves the file, and the
// backup, as they are.
TEST(FileRecordStore, AFlushOfTheSameTextWritesNothing) {
    TempFolder dir;
    FileRecordStore store(dir.str());
    for (bool canload : {false, true}) {
        (*store.get("morvath_save_2"))["canload"] = canload;
        store.flush("morvath_save_2");
    }
    struct stat before {};
    ASSERT_EQ(::stat((dir / "morvath_save_2.json").c_str(), &before), 0);
    int steps = 0;
    store.atStep = [&](FileRecordStore::Step) { ++steps; };
    store.flush("morvath_save_2");
    struct stat after {};
    ASSERT_EQ(::stat((dir / "morvath_save_2.json").c_str(), &after), 0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_FALSE(field(*store.backup("morvath_save_2"), "canload").asBool(true)) << "the backup is still the false";
    // Another text of the same length is written.
    (*store.get("morvath_save_2"))["canload"] = "abcd";
    store.flush("morvath_save_2");
    EXPECT_EQ(readFile(dir / "morvath_save_2.json"), "{\"canload\":\"abcd\"}");
}
