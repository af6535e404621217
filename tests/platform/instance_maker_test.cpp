// Only makeInstance makes a guarded class, and a constructor that throws leaves the guard shut.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/instance_maker.h"

namespace {

struct Guarded {
    static inline bool fail = false;
    Guarded() {
        // The guard is asked before fail is looked at, so a direct construction ends in
        // logic_error whatever fail says.
        platform::requireMaker<Guarded>("Guarded");
        if (fail) throw std::runtime_error("refused");
    }
};

}  // namespace

TEST(InstanceMaker, OnlyMakeInstanceMakesOne) {
    EXPECT_NE(platform::makeInstance<Guarded>(), nullptr);
    try {
        Guarded direct;
        // Reached only if the constructor let a direct construction through.
        FAIL() << "a direct construction passed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: Use Guarded.getInstance() instead of the new keyword.");
    }
}

TEST(InstanceMaker, AThrowingConstructorLeavesTheGuardShut) {
    Guarded::fail = true;
    EXPECT_THROW(platform::makeInstance<Guarded>(), std::runtime_error);
    // With fail cleared, a guard left open by the throw would let the next construction succeed,
    // so the logic_error shows it was shut.
    Guarded::fail = false;
    EXPECT_THROW(Guarded(), std::logic_error);
}
