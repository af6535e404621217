// `deep-save`: the four stored records of a game arriving at a depth, written into a data
// folder that `morvath --data-dir DIR --continue` plays on.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/bot/deep_save.h"
#include "app/cli/cli_command.h"
#include "platform/asset_loader.h"

namespace {

int run(cli::Args& args) {
    bot::DeepSaveOptions o;
    o.depth = int32_t(args.integer("--depth", 1, 25));
    o.cls = uint32_t(args.integer("--class", 0, 2));
    o.difficulty = uint32_t(args.integer("--difficulty", 0, 1));
    // The 1 is widened before the shift because shifting a plain int by 40 is undefined. The
    // monkey and play commands take seeds up to the same bound.
    o.seed = uint64_t(args.integer("--seed", 0, int64_t(1) << 40));
    const auto dir = args.value("--data-dir");
    o.assetDir = args.value("--assets").value_or("");
    o.fullGame = args.flag("--full-game");
    args.finish();
    if (!dir || dir->empty()) throw cli::UsageError("--data-dir DIR is required");
    std::error_code ec;
    // Only something that exists and is no folder is refused here; a path that does not exist yet
    // goes on to the writer.
    if (std::filesystem::exists(*dir, ec) && !std::filesystem::is_directory(*dir, ec))
        throw cli::UsageError("--data-dir " + *dir + " is not a folder");
    // The default folder is worked out for this check and its message only; o.assetDir stays empty
    // when the option was not given.
    const std::string folder = o.assetDir.empty() ? platform::defaultAssetDir() : o.assetDir;
    if (!platform::AssetFolder(folder).unusable().empty()) {
        std::cerr << "morvath-cli deep-save: " << platform::noAssetsMessage(folder, !o.assetDir.empty()) << "\n";
        return 1;
    }
    // Caught here so that a failed save exits with 1; left to main, the same exception would exit
    // with 2. The save is complete before any of it is written, and the JSON is printed only once
    // writing has returned.
    try {
        const bot::DeepSave save = bot::makeDeepSave(o);
        bot::writeDeepSave(save, *dir);
        std::cout << save.json() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "morvath-cli deep-save: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"deep-save",
                     "deep-save --depth D --class 0|1|2 --difficulty 0|1 --seed S --data-dir DIR [--full-game] "
                     "[--assets DIR]",
                     "writes into DIR the saved game of a hero arriving at depth D (1 to 25): its level, skills and "
                     "gear those of an average run, the levels above remembered; morvath --data-dir DIR --continue "
                     "plays it; prints the hero as JSON",
                     run});
