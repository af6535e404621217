// Saving while the program is stopped at any moment: by a simulated crash at every step of
// both flushes of SAVE, and by SIGKILL sent to a child process that saves all the time.
// Each leaves a game that can be continued, the old one or the new one.
//
// The suite's short form kills 25 times (about half of the kills land inside a write, and
// every step of a write is also crashed at on purpose above); MORVATH_SAVE_KILLS=N sets the
// number: scripts/soak runs the long form of 1000, or by hand
// MORVATH_SAVE_KILLS=2000 build/morvath_tests --gtest_filter='SaveGameKill*'.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>

#include "platform/debug_log.h"
#include "platform/file_record_store.h"
#include "platform/test_folder.h"
#include "system/level/level_fixture.h"
#include "system/save_game.h"
#include "ui/Inventory.h"

namespace {

int killRounds() {
    const char* n = std::getenv("MORVATH_SAVE_KILLS");
    constexpr int short_form = 25;
    const int rounds = n ? std::atoi(n) : short_form;
    return rounds > 0 ? rounds : short_form;
}

}  // namespace

class SaveGameKill : public LevelFixture {
protected:
    testing_support::TempFolder dir{"morvath-save-kill"};
    platform::FileRecordStore* store = nullptr;

    void SetUp() override {
        LevelFixture::SetUp();
        platform::DebugLog::setQuiet(true);
        useFreshStore();
        // Every depth remembered: the largest saved game there is.
        for (int depth = 1; depth <= 25; ++depth) level->MakeLevel(true);
        mark(1);
        level->SAVE();
    }
    void TearDown() override {
        LevelFixture::TearDown();
        platform::DebugLog::setQuiet(false);
        platform::setRecordStore(nullptr);
    }
    void useFreshStore() {
        auto fresh = std::make_unique<platform::FileRecordStore>(dir.str());
        store = fresh.get();
        platform::setRecordStore(std::move(fresh));
    }
    // Temporary files a killed flush left; they are removed, so that each kill is counted.
    int removeTemporaries() {
        int n = 0;
        for (const auto& f : std::filesystem::directory_iterator(dir.str())) {
            if (f.path().filename().string().find(".tmp-") == std::string::npos) continue;
            std::filesystem::remove(f.path());
            ++n;
        }
        return n;
    }
    // A saved version is told by its gold; the hero's strength always equals it, so a
    // record mixed from two versions would show.
    void mark(uint32_t version) {
        Inventory::getInstance().gold = static_cast<int32_t>(version);
        hero().strength = version;
    }
    // The game a new start would find, from the current record (never the backup), and
    // whether "canload" lets it be continued.
    std::optional<uint32_t> continuableVersion(bool canload = true) {
        useFreshStore();
        const platform::RecordPtr current = platform::recordStore().get("morvath");
        if (current->empty()) return std::nullopt;
        const save_game::ReadResult read = save_game::readGame(*current);
        if (!read.game) return std::nullopt;
        EXPECT_EQ(read.game->gold, read.game->hero.number("strength"));
        EXPECT_EQ(!save_game::whyNotContinue(), canload);
        return static_cast<uint32_t>(read.game->hero.number("strength"));
    }
};

TEST_F(SaveGameKill, ACrashAtEveryStepOfASaveLeavesTheOldOrTheNewGame) {
    using Step = platform::FileRecordStore::Step;
    uint32_t version = 1;
    for (int flush = 0; flush < 2; ++flush) {  // "morvath", then "morvath_save_2"
        for (Step crash : {Step::written, Step::backedUp, Step::renamed, Step::synced}) {
            mark(++version);
            // "canload" is written only when it changes, so the second flush needs a false.
            if (flush == 1) save_game::setCanLoad(false);
            int flushes = 0;
            store->atStep = [&](Step s) {
                if (s == Step::written) ++flushes;
                if (flushes == flush + 1 && s == crash) throw std::runtime_error("power cut");
            };
            EXPECT_THROW(level->SAVE(), std::runtime_error);
            store->atStep = nullptr;
            const bool flagged = flush == 0 || crash == Step::renamed || crash == Step::synced;
            const auto found = continuableVersion(flagged);
            ASSERT_TRUE(found) << flush << " " << static_cast<int>(crash);
            const bool replaced = flush == 1 || crash == Step::renamed || crash == Step::synced;
            EXPECT_EQ(*found, replaced ? version : version - 1) << flush << " " << static_cast<int>(crash);
            if (!replaced) --version;  // the lost version is saved again next time
            if (!flagged) save_game::setCanLoad(true);
        }
    }
}

TEST_F(SaveGameKill, AChildKilledAtRandomMomentsWhileSavingAlwaysLeavesAGame) {
    // Kills fall anywhere within the first two saves of a child, however busy the machine:
    // the child tells when it starts, and a save here is timed first.
    uint32_t newest = 1;  // the newest version any child may have finished
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        mark(++newest);
        level->SAVE();
    }
    const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 3;
    std::mt19937 rng(2024);
    int interrupted = 0;   // kills that left a temporary file behind
    const int rounds = killRounds();
    // On a busy machine fewer kills land inside a write: go on killing (up to ten times as
    // many rounds) until enough have, so that the proof does not hang on the machine's load.
    const int wanted = rounds / 25 + 1;
    int round = 0;
    for (; round < rounds || (interrupted < wanted && round < 10 * rounds); ++round) {
        const uint32_t first = newest + 1;
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            [[maybe_unused]] const ssize_t told = ::write(started[1], "s", 1);
            for (uint32_t v = first;; ++v) {
                mark(v);
                level->SAVE();
                [[maybe_unused]] const ssize_t saved = ::write(started[1], "d", 1);
            }
        }
        ::close(started[1]);
        // A child's first save is slow (every page it touches is copied after the fork), so
        // the kill is timed by that save: it falls anywhere in the next two.
        char byte = 0;
        [[maybe_unused]] const ssize_t heard = ::read(started[0], &byte, 1);
        const auto began = std::chrono::steady_clock::now();
        [[maybe_unused]] const ssize_t done = ::read(started[0], &byte, 1);
        const auto child_save_us = std::max<int64_t>(
            save_us, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count());
        ::usleep(static_cast<useconds_t>(rng() % static_cast<uint32_t>(2 * child_save_us + 1)));
        ::kill(child, SIGKILL);
        ::close(started[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        interrupted += removeTemporaries() > 0;
        const auto found = continuableVersion();
        ASSERT_TRUE(found) << "round " << round << ": no game to continue";
        ASSERT_GE(*found, first - 1) << "round " << round << ": an older game than the last one saved";
        newest = *found;
    }
    // The kills must have stopped writes half done, or this proves nothing.
    std::cout << "[ kills    ] " << round << " kills, " << interrupted << " in the middle of a file's write\n";
    EXPECT_GE(interrupted, wanted);
}

TEST_F(SaveGameKill, AGameWithEveryDepthRememberedTakesAtMost256KB) {
    ASSERT_EQ(level->saved_levels.size(), 26u);
    ASSERT_EQ(level->saved_mini_map.size(), 25u);  // all but the depth the hero stands on
    const auto bytes = std::filesystem::file_size(store->pathOf("morvath"));
    EXPECT_LE(bytes, 256u * 1024u);
    EXPECT_GT(bytes, 26u * 35u * 35u) << "every cell is there";
    const auto found = continuableVersion();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, 1u);
}
