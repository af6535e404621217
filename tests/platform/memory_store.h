#pragma once
// The record store a fixture installed, as the in-memory store it is, so that a test can
// read and plant the stored texts. Fails loudly when another kind of store is installed.
#include "platform/record_store.h"

namespace testing_support {

inline platform::MemoryRecordStore& memoryStore() {
    return dynamic_cast<platform::MemoryRecordStore&>(platform::recordStore());
}

}  // namespace testing_support
