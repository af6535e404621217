#pragma once
// A scripted game session: the morvath binary replays the commands gathered so far and the
// state dump at their end is read back. Every replay starts the game afresh with the same seed,
// so the dump always shows the state the next command will meet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/test_folder.h"

namespace e2e {

// The name of the screen on top in a dump.
inline std::string topScreen(const nlohmann::json& d) { return d["screens"][0]["name"]; }

// Whether a line of a dump's message log contains the text.
inline bool logHas(const nlohmann::json& d, const std::string& text) {
    for (const auto& line : d["log"])
        if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// The opening story's one button, centred at the foot of the stage once the panel is in.
inline const char* const close_opening_story = "tap 324 376";

class GameSession {
public:
    GameSession(uint32_t seed, uint32_t hero_class, uint32_t difficulty, std::string data_dir = "")
        : args_("--quiet --seed " + std::to_string(seed) + " --new-game " + std::to_string(hero_class) + " " +
                std::to_string(difficulty)),
          data_dir_(std::move(data_dir)) {
        add("wait 30");  // the game is assembled when loading ends
        add(close_opening_story);
        add("wait 2");
    }
    // A copy plays on from the same commands in a folder of its own.
    GameSession(const GameSession& o)
        : dump(o.dump), args_(o.args_), data_dir_(o.data_dir_), script_(o.script_) {}
    GameSession& operator=(const GameSession& o) {
        dump = o.dump;
        args_ = o.args_;
        data_dir_ = o.data_dir_;
        script_ = o.script_;
        return *this;
    }

    void add(const std::string& line) { script_ += line + "\n"; }

    // Replays the script; false when the binary failed or wrote no dump.
    bool run() {
        testing_support::writeFile(dir_ / "s.txt", script_ + "dump d.json\nquit\n");
        std::string cmd = "cd '" + dir_.str() + "' && '" MORVATH_GAME_PATH "' --headless --script s.txt " + args_;
        if (!data_dir_.empty()) cmd += " --data-dir '" + data_dir_ + "'";
        std::remove((dir_ / "d.json").string().c_str());
        if (std::system((cmd + " 2> err.txt").c_str()) != 0) return false;
        dump = nlohmann::json::parse(testing_support::readFile(dir_ / "d.json"), nullptr, false);
        return dump.is_object();
    }

    // A tap on the centre of map cell (x, y) as the camera stands in the last dump, then `wait`
    // frames, then a replay.
    bool tapCell(int x, int y, int wait = 16) {
        const double cx = dump["level"]["camera"][0], cy = dump["level"]["camera"][1];
        const double s = dump["level"]["scale"], cell = 48 * s;
        add("tap " + std::to_string(cx + (x + 0.5) * cell) + " " + std::to_string(cy + (y + 0.5) * cell));
        add("wait " + std::to_string(wait));
        return run();
    }

    int heroX() const { return dump["hero"]["X"]; }
    int heroY() const { return dump["hero"]["Y"]; }
    int food() const { return dump["hero"]["food"]; }
    int depth() const { return dump["depth"]; }
    // The mark of a discovered cell in the dump's map rows (' ' undiscovered).
    char mark(int x, int y) const { return dump["level"]["map"][y].get<std::string>()[x]; }
    std::string stderrText() const { return testing_support::readFile(dir_ / "err.txt"); }
    // The newest line of the message log.
    std::string lastLog() const { return dump["log"].empty() ? "" : dump["log"][0]["text"].get<std::string>(); }
    // The effects asked for since the dump `before` (sound channels are numbered in order).
    std::vector<std::string> effectsSince(const nlohmann::json& before) const {
        int last = 0;
        for (const auto& c : before["sounds"]) last = std::max(last, c["channel"].get<int>());
        std::vector<std::string> names;
        for (const auto& c : dump["sounds"])
            if (c["kind"] == "effect" && c["channel"].get<int>() > last) names.push_back(c["name"]);
        return names;
    }
    std::string music() const {
        for (auto c = dump["sounds"].rbegin(); c != dump["sounds"].rend(); ++c)
            if ((*c)["kind"] == "music") return (*c)["name"];
        return "";
    }

    nlohmann::json dump;

private:
    testing_support::TempFolder dir_{"morvath-e2e"};
    std::string args_;
    std::string data_dir_;
    std::string script_;
};

// From the start by the well up the road to the church door and down to depth 1, in one replay:
// each tap is one cell away from the hero, whom the camera keeps in the middle of the stage
// (zoom 1, as a run without a data folder has no stored zoom).
inline bool enterTheDungeon(GameSession& g) {
    const int steps[][2] = {{1, -1}, {1, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}};
    for (const auto& s : steps) {
        g.add("tap " + std::to_string(324 + s[0] * 48) + " " + std::to_string(204 + s[1] * 48));
        g.add("wait 16");
    }
    return g.run() && g.depth() == 1;
}

inline int chebyshev(int ax, int ay, int bx, int by) { return std::max(std::abs(ax - bx), std::abs(ay - by)); }

}  // namespace e2e
