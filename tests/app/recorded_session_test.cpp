// `morvath --record FILE`: a session recorded while it is played comes back, played
// headless from the recording, to the very same state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/test_folder.h"

using testing_support::TempFolder;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Runs share the caller's folder, so a file written by one can be the input of the next. Standard
// error is appended, so err.txt gathers the messages of all runs in that folder.
int run(const TempFolder& dir, const std::string& args) {
    const std::string cmd = "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet " + args + " 2>> err.txt";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(RecordedSession, PlaysBackToTheSameDump) {
    TempFolder dir;
    const std::string session = readFile(std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/record_session.txt");
    ASSERT_FALSE(session.empty());
    // The dump is added as the last command, so it shows the state after the whole session.
    writeFile(dir / "played.txt", session + "dump played.json\n");
    ASSERT_EQ(run(dir, "--seed 4 --new-game 2 1 --script played.txt --record rec.txt"), 0) << readFile(dir / "err.txt");

    const std::string recording = readFile(dir / "rec.txt");
    EXPECT_NE(recording.find("# seed 4\n"), std::string::npos) << "the seed heads the recording";
    EXPECT_NE(recording.find("# replay: morvath --headless --seed 4 --new-game 2 1 --script rec.txt\n"), std::string::npos);
    // The leading newline ties each command to the start of a line, so a mention inside a comment
    // line does not count.
    for (const char* input : {"\ntouches 0 moved ", "\ntouch 0 began ", "\nfocus lost", "\nfocus gained", "\nkey back"}) {
        EXPECT_NE(recording.find(input), std::string::npos) << input;
    }
    EXPECT_EQ(recording.find("\ntap "), std::string::npos) << "a tap is recorded as the touches it is made of";

    // The dump goes at the end here too, so both dumps are taken at the same point of the session.
    // The recording must end with a newline, or the dump command would run into its last line.
    writeFile(dir / "replay.txt", recording + "dump replayed.json\n");
    ASSERT_EQ(run(dir, "--seed 4 --new-game 2 1 --script replay.txt"), 0) << readFile(dir / "err.txt");
    const auto played = nlohmann::json::parse(readFile(dir / "played.json"));
    const auto replayed = nlohmann::json::parse(readFile(dir / "replayed.json"));
    // These checks make sure the session really did something; two idle games would also compare
    // equal.
    EXPECT_EQ(played["depth"], 1) << "the session went down a level";
    EXPECT_GT(played["level"]["scale"].get<double>(), 1.0) << "and pinched the map larger";
    bool fought = false;
    for (const auto& l : played["log"]) fought = fought || l["text"].get<std::string>().find("taking") != std::string::npos;
    EXPECT_TRUE(fought) << "and fought";
    // The whole documents are compared, so anything that differs between two runs of one seed,
    // such as a clock time, would break this if it entered the dump.
    EXPECT_EQ(replayed, played) << "the replay reaches the same state";

    // A replay with another seed plays another game: the dump tells them apart.
    ASSERT_EQ(run(dir, "--seed 5 --new-game 2 1 --script replay.txt"), 0);
    // The run above has overwritten replayed.json, so it is read again; `replayed` still holds the
    // earlier dump.
    EXPECT_NE(nlohmann::json::parse(readFile(dir / "replayed.json")), played);
}

TEST(RecordedSession, TheReplayCommandNamesTheOptionsTheGameStartedWith) {
    TempFolder dir;
    writeFile(dir / "s.txt", "wait 2\n");
    // run() also passes --quiet, yet the expected replay line has neither that nor --record, only
    // the options shown there.
    ASSERT_EQ(run(dir, "--seed 8 --full-game --script s.txt --record rec.txt"), 0) << readFile(dir / "err.txt");
    EXPECT_NE(readFile(dir / "rec.txt").find("# replay: morvath --headless --seed 8 --full-game --script rec.txt\n"),
              std::string::npos)
        << readFile(dir / "rec.txt");
}

TEST(RecordedSession, AnUnwritableRecordingStopsTheRun) {
    TempFolder dir;
    writeFile(dir / "s.txt", "wait 1\n");
    // The script is a good one, so the status of 1 comes from the recording alone.
    EXPECT_EQ(run(dir, "--script s.txt --record no/such/folder/r.txt"), 1);
    EXPECT_NE(readFile(dir / "err.txt").find("cannot write the recording no/such/folder/r.txt"), std::string::npos);
}
