// Refused text that had built a cycle of shared values (a list or record that holds itself
// through a reference) leaves nothing behind: reading it again and again uses no more memory.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "platform/record_store.h"

namespace {

TEST(RecordCodec, RefusedTextWithACycleLeavesNothingBehind) {
    const char* const refused[] = {
        R"({"a":{"$id":1,"$list":[{"$ref":1},{"$id":2,"$record":{"b":{"$ref":2}}}]},"x":)",  // cut short
        R"({"a":{"$id":1,"$refs":[1,{"$id":2,"$refs":[2,1]}]}} trailing)",                   // text after it
        R"({"$id":1,"$list":[{"$ref":1}]})",                                                // not a record
    };
    for (const char* text : refused) {
        ASSERT_EQ(platform::RecordStore::decode(text), nullptr) << text;
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 20000; ++i) platform::RecordStore::decode(text);
        const size_t after = mallinfo2().uordblks;
        EXPECT_LT(after, before + 256 * 1024) << text << ": " << (after - before) << " bytes more";
    }
}

}  // namespace
