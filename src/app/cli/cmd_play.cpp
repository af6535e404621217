// `play`: the automatic player plays whole games headless, one JSON line per game.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/bot/bot_player.h"
#include "app/cli/cli_command.h"

namespace {

int run(cli::Args& args) {
    const uint64_t seed = uint64_t(args.optionalInteger("--seed", 0, int64_t(1) << 40).value_or(1));
    // Class and difficulty stay optional values because 0 is a real choice for both; absence has
    // to be told apart from it to turn the rotation on.
    const auto cls = args.optionalInteger("--class", 0, 2);
    const auto difficulty = args.optionalInteger("--difficulty", 0, 1);
    const uint64_t turns = uint64_t(args.optionalInteger("--turns", 1, 100000000).value_or(20000));
    const uint64_t games = uint64_t(args.optionalInteger("--games", 1, 1000000).value_or(1));
    const auto scripts = args.value("--scripts");
    const auto from_depth = args.optionalInteger("--from-depth", 1, 25);
    const bool full_game = args.flag("--full-game");
    const std::string title = args.value("--title").value_or("");
    const bool until_boss = args.flag("--until-boss");
    if (!title.empty() && title != "en" && title != "ru") throw cli::UsageError("--title takes en or ru");
    if (!title.empty() && (!from_depth || !full_game))
        throw cli::UsageError("--title needs --from-depth and --full-game (Continue is lit only then)");
    const std::string assets = args.value("--assets").value_or("");
    args.finish();
    std::error_code ec;
    // The folder must already exist, and this is settled before the first game so that a long run
    // does not fail at its first script. The error code form reports failure without throwing.
    if (scripts && !std::filesystem::is_directory(*scripts, ec)) throw cli::UsageError("--scripts: no folder " + *scripts);
    if (!cli::usableAssets("play", assets)) return 1;
    // Without a class or a difficulty the games take every one in turn, with seeds counted up
    // once a round of them is played.
    const uint64_t classes = cls ? 1 : 3, difficulties = difficulty ? 1 : 2, round = classes * difficulties;
    int status = 0;
    for (uint64_t i = 0; i < games; ++i) {
        bot::PlayOptions o;
        // With neither option and seed 1, game i = 7 gets seed 1 + 7 / 6 = 2, class 7 % 6 / 2 = 0
        // and difficulty 7 % 2 = 1. Difficulty changes fastest, then class, then seed, so no two
        // games of a run share all three.
        o.seed = seed + i / round;
        o.cls = cls ? uint32_t(*cls) : uint32_t(i % round / difficulties);
        o.difficulty = difficulty ? uint32_t(*difficulty) : uint32_t(i % difficulties);
        o.turns = turns;
        o.assetDir = assets;
        o.fromDepth = int32_t(from_depth.value_or(0));
        o.fullGame = full_game;
        o.titleLanguage = title;
        o.untilBoss = until_boss;
        bot::AutoPlayer player(o);
        const bot::GameRecord r = player.play();
        // Flushed after each game, so finished games can be read while a long run goes on.
        std::cout << r.json() << std::endl;
        // A broken rule fails the run as a whole but does not stop it; the remaining games are
        // still played.
        if (!r.broken.empty()) {
            status = 1;
            std::cerr << "play: seed " << o.seed << ", class " << o.cls << ", difficulty " << o.difficulty
                      << ": " << r.broken << "\n";
        }
        if (scripts) {
            // The prefix keeps scripts started from a depth apart from those of whole games: seed
            // 7, class 0, difficulty 1 gives play-7-0-1.txt, or play-from-12-7-0-1.txt from depth
            // 12. Running the same combination again overwrites its file.
            const std::string from = o.fromDepth > 0 ? "from-" + std::to_string(o.fromDepth) + "-" : "";
            const std::string path = *scripts + "/play-" + from + std::to_string(o.seed) + "-" + std::to_string(o.cls) + "-" +
                                     std::to_string(o.difficulty) + ".txt";
            std::ofstream out(path);
            out << player.transcript();
            // Closed before the test because buffered text may reach the disk only now; the one
            // check then covers a failed open, write or flush.
            out.close();
            if (out.fail()) {
                std::cerr << "play: cannot write " << path << "\n";
                // Unlike a broken rule, a script that cannot be written ends the run at once, with
                // the remaining games unplayed.
                return 1;
            }
            if (!r.broken.empty()) std::cerr << "play: the game's input is in " << path << "\n";
        }
        if (games > 1)
            std::cerr << "play: game " << i + 1 << " of " << games << ": depth " << r.deepest << ", " << r.turns
                      << " turns, " << r.end << "\n";
    }
    return status;
}

}  // namespace

MORVATH_CLI_COMMAND({"play",
                     "play [--seed S] [--class 0|1|2] [--difficulty 0|1] [--turns N] [--games G] [--scripts DIR] "
                     "[--from-depth D [--full-game] [--title en|ru]] [--until-boss] [--assets DIR]",
                     "the automatic player plays whole games through the game's input, one JSON line per game; "
                     "without a class or difficulty the games take each in turn; --scripts DIR writes each game's "
                     "input there as a script for morvath --headless; --from-depth D starts each game from the saved game "
                     "deep-save makes for depth D with the game's seed, class and difficulty (--full-game: with the full game "
                     "on; --title: through the language screen and Continue); --until-boss ends a game after the first "
                     "boss's death",
                     run});
