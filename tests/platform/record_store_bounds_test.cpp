// The bounds of what a stored record may build: its depth and its number of values counted
// through shared references (which the text does not show), and its length in bytes. Each
// bound is tried at its value and one past it.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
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

// {"chain": [list 1, list 2 holding list 1, ... list n holding list n-1]}: three levels in
// the text, n + 1 in memory.
std::string referenceChain(size_t n) {
    std::string text = R"({"chain":{"$refs":[{"$id":1,"$list":[]})";
    for (size_t id = 2; id <= n; ++id) {
        text.append(R"(,{"$id":)").append(std::to_string(id)).append(R"(,"$refs":[)");
        text.append(std::to_string(id - 1)).append("]}");
    }
    return text + "]}}";
}

// {"item": [L zeros], "refs": [item m times], "pad": [P zeros]}: 1 + (L + 1) + (1 + m (L + 1))
// + (P + 1) values once the references are expanded.
std::string referencedItem(size_t length, size_t times, size_t padding) {
    std::string zeros;
    for (size_t i = 0; i < length; ++i) zeros.append(i ? ",0" : "0");
    std::string text = R"({"item":{"$id":1,"$list":[)" + zeros + R"(]},"refs":{"$refs":[)";
    for (size_t i = 0; i < times; ++i) text.append(i ? ",1" : "1");
    text.append(R"(]},"pad":[)");
    for (size_t i = 0; i < padding; ++i) text.append(i ? ",0" : "0");
    return text + "]}";
}

double secondsToDecode(const std::string& text, bool& accepted) {
    const auto start = std::chrono::steady_clock::now();
    accepted = RecordStore::decode(text) != nullptr;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(RecordBounds, DepthCountsThroughSharedReferences) {
    // The chain's record holds the outer list, which holds list n: n + 2 levels.
    const size_t longest = RecordStore::kMaxNesting - 2;
    EXPECT_NE(RecordStore::decode(referenceChain(longest)), nullptr);
    EXPECT_EQ(RecordStore::decode(referenceChain(longest + 1)), nullptr);
    // The chain that crashed freeing and writing: refused fast, whatever its length.
    for (size_t n : {size_t(5000), size_t(40000), size_t(200000)}) {
        bool accepted = true;
        EXPECT_LT(secondsToDecode(referenceChain(n), accepted), 2.0) << n;
        EXPECT_FALSE(accepted) << n;
    }
}

TEST(RecordBounds, ValuesCountEveryPlaceThatHoldsASharedValue) {
    const size_t length = 999, times = 1998;
    const size_t fixed = 1 + (length + 1) + 1 + times * (length + 1) + 1;
    ASSERT_LT(fixed, RecordStore::kMaxValues);
    const size_t padding = RecordStore::kMaxValues - fixed;
    EXPECT_NE(RecordStore::decode(referencedItem(length, times, padding)), nullptr);
    EXPECT_EQ(RecordStore::decode(referencedItem(length, times, padding + 1)), nullptr);
    // One item record referenced 400,000 times: a short text, refused fast.
    bool accepted = true;
    const std::string swollen = referencedItem(30, 400000, 0);
    ASSERT_LE(swollen.size(), RecordStore::kMaxBytes);
    EXPECT_LT(secondsToDecode(swollen, accepted), 2.0);
    EXPECT_FALSE(accepted);
}

TEST(RecordBounds, TextLongerThanTheBoundIsRefused) {
    const std::string frame = R"({"t":""})";
    const std::string longest = R"({"t":")" + std::string(RecordStore::kMaxBytes - frame.size(), 'x') + "\"}";
    ASSERT_EQ(longest.size(), RecordStore::kMaxBytes);
    EXPECT_NE(RecordStore::decode(longest), nullptr);
    EXPECT_EQ(RecordStore::decode(longest + " "), nullptr);
}

// The writer stops at the same depth: a record of the deepest shape it may hold (a chain
// of lists, each also held by the list of them all, so every level is shared and written in
// the wrapped form that takes two levels of text) reads back; one level more is not written
// at all, and the stored copy stays.
TEST(RecordBounds, WriterWritesTheDeepestRecordAndRefusesOneMore) {
    auto build = [](int depth) {
        auto all = std::make_shared<ValueList>();
        Value link = Value::newList();
        for (int i = 0; i < depth - 2; ++i) {
            all->push_back(link);
            link = Value(std::make_shared<ValueList>(ValueList{link}));
        }
        auto root = std::make_shared<ValueRecord>();
        (*root)["all"] = Value(all);  // root, all, then the chain: depth - 2 lists
        return root;
    };
    const RecordPtr deepest = build(RecordStore::kMaxNesting);
    const std::string text = RecordStore::encode(*deepest);
    ASSERT_FALSE(text.empty());
    const RecordPtr back = RecordStore::decode(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordStore::encode(*back), text);

    MemoryRecordStore store;
    *store.get("r") = *deepest;
    store.flush("r");
    *store.get("r") = *build(RecordStore::kMaxNesting + 1);
    DebugLogCapture log;
    store.flush("r");
    EXPECT_TRUE(log.contains("nests too deeply")) << log.text();
    EXPECT_EQ(store.storedText("r"), text);
}

// A cycle (A, lists L1 ... L97 inside it, L97 holding A) beside a chain of 97 plain lists in
// A: 99 levels as read from "z". The writer walks the keys in order, so when "a" names L50 it
// enters the cycle there, goes round it into A and down the chain: far deeper than the bound,
// so the record is refused at once instead of failing when it is written back. Named at A
// itself, the writer's way is the reader's and the record reads.
TEST(RecordBounds, ACycleIsMeasuredFromWhereTheWriterEntersIt) {
    auto text = [](int entered_at) {
        std::string cycle;
        for (int id = 2; id <= 98; ++id) cycle += R"({"$id":)" + std::to_string(id) + R"(,"$list":[)";
        cycle += R"({"$ref":1})";
        for (int id = 2; id <= 98; ++id) cycle += "]}";
        const std::string chain = std::string(97, '[') + std::string(97, ']');
        return R"({"z":{"$id":1,"$list":[)" + cycle + "," + chain + R"(]},"a":{"$ref":)" +
               std::to_string(entered_at) + "}}";
    };
    const RecordPtr atA = RecordStore::decode(text(1));
    ASSERT_NE(atA, nullptr);
    EXPECT_NE(RecordStore::decode(RecordStore::encode(*atA)), nullptr);
    EXPECT_EQ(RecordStore::decode(text(51)), nullptr);
}

// A record that holds itself, read and dropped again and again (as a settings file with a
// cycle, read at every start), leaves nothing behind; so does one kept open in a store.
TEST(RecordBounds, AcceptedCyclesAreFreedWhenDropped) {
    const std::string cyclic =
        R"({"a":{"$id":1,"$list":[{"$ref":1},{"$id":2,"$record":{"self":{"$ref":2},"up":{"$ref":1}}}]}})";
    const RecordPtr once = RecordStore::decode(cyclic);
    ASSERT_NE(once, nullptr);
    const auto a = field(*once, "a").asList();
    ASSERT_EQ(a->size(), 2u);
    EXPECT_EQ((*a)[0].asList(), a);
    EXPECT_EQ(field(*(*a)[1].asRecord(), "self").asRecord(), (*a)[1].asRecord());
    // Two copies compare equal, and unequal once one changes, without following the cycles
    // round for ever.
    const RecordPtr twice = RecordStore::decode(cyclic);
    EXPECT_TRUE(Value(once) == Value(twice));
    (*field(*(*field(*twice, "a").asList())[1].asRecord(), "self").asRecord())["new"] = 1u;
    EXPECT_FALSE(Value(once) == Value(twice));
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 20000; ++i) {
        RecordStore::decode(cyclic);
        MemoryRecordStore store;
        store.setStoredText("s", cyclic);
        ASSERT_FALSE(store.get("s")->empty());
    }
    const size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 256 * 1024) << (after - before) << " bytes more";
}

// What may stand in the data folder in place of a record file: each is set aside with a
// line and read as absent, at once and without reading it through, and the folder's other
// files stay as they were.
TEST(RecordBounds, OnlyRegularFilesWithinTheBoundAreRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a FIFO, which would block", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to a device without end", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"10 MB of text", [](const fs::path& p) { writeFile(p, "{\"t\":\"" + std::string(10 << 20, 'x') + "\"}"); }},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        writeFile(dir / "other.json", R"({"keep":1})");
        c.make(dir / "morvath.json");
        DebugLogCapture log;
        FileRecordStore store(dir.str());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(store.get("morvath")->empty()) << c.what;
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0) << c.what;
        EXPECT_TRUE(log.contains("kept as " + (dir / "morvath.json.bad").string())) << c.what << ": " << log.text();
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "morvath.json"))) << c.what;
        EXPECT_EQ(readFile(dir / "other.json"), R"({"keep":1})") << c.what;
    }
}

// Damaged copies kept before are never overwritten, however many there are.
TEST(RecordBounds, ADamagedFileNeverReplacesOneKeptBefore) {
    TempFolder dir;
    const fs::path record = dir / "morvath.json";
    writeFile(dir / "morvath.json.bad", "first");
    for (int n = 1; n <= 1000; ++n) writeFile(dir / ("morvath.json.bad" + std::to_string(n)), std::to_string(n));
    writeFile(record, "{ damaged");
    DebugLogCapture log;
    FileRecordStore store(dir.str());
    EXPECT_TRUE(store.get("morvath")->empty());
    EXPECT_EQ(readFile(dir / "morvath.json.bad"), "first");
    EXPECT_EQ(readFile(dir / "morvath.json.bad999"), "999");
    EXPECT_EQ(readFile(dir / "morvath.json.bad1000"), "1000");
    EXPECT_EQ(readFile(dir / "morvath.json.bad1001"), "{ damaged");
    EXPECT_FALSE(fs::exists(record));
}
