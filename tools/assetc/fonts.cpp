// Fonts come from the system's font packages (scripts/install-deps installs them):
// assets/fonts/fonts.json names a file (and an optional bold file) for each font name.
// Each file is cut down with pyftsubset (fonttools) to the characters of fontCharacters()
// and written into the asset folder beside a fonts.json that names it there. Without
// pyftsubset the whole file is copied, with a warning.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "jobs.h"

extern char** environ;

namespace fs = std::filesystem;

namespace assetc {

namespace {

// Runs a program found on PATH with `args`; its output goes to `log`. Returns its exit
// status, or -1 when it could not be started. No shell: paths are passed as they are.
int runProgram(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FontWork {
    fs::path dir;             // the compiled fonts folder
    fs::path characters;      // a text file of every character to keep
    Diagnostics* diag = nullptr;
};

// Writes the subset of `source` into the fonts folder; returns its file name ("" on failure).
std::string compileFont(const fs::path& source, const FontWork& w, const std::string& where) {
    std::error_code ec;
    if (!fs::exists(source, ec)) {
        w.diag->warn(where, "font file " + source.string() + " is not installed (scripts/install-deps)");
        return "";
    }
    const fs::path target = w.dir / source.filename();
    const fs::path log = w.characters.string() + "." + source.filename().string() + ".log";
    // Unifont's OS/2 table names ranges newer than fonttools knows: keep the ranges as they are.
    const int status = runProgram({"pyftsubset", source.string(), "--text-file=" + w.characters.string(),
                                   "--output-file=" + target.string(), "--no-prune-unicode-ranges"},
                                  log);
    const std::string said = readText(log);
    fs::remove(log, ec);
    if (status == 0) return target.filename().string();
    if (status == -1 || status == 127) {
        w.diag->warn(where, "pyftsubset (package fonttools, scripts/install-deps) is missing: " +
                                source.filename().string() + " is shipped whole");
    } else {
        w.diag->warn(where, "pyftsubset failed on " + source.string() + ", shipped whole: " + said);
    }
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        w.diag->error(where, "cannot copy " + source.string() + ": " + ec.message());
        return "";
    }
    return target.filename().string();
}

// Every font file of the list, compiled once however many names share it.
nlohmann::ordered_json compileFonts(const nlohmann::json& fonts, const std::string& list, const FontWork& w) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    std::map<std::string, std::string> done;  // source path -> compiled file name
    auto compile = [&](const std::string& source, const std::string& where) {
        auto it = done.find(source);
        if (it == done.end()) it = done.emplace(source, compileFont(source, w, where)).first;
        return it->second;
    };
    for (const auto& [name, entry] : fonts.items()) {
        const std::string where = list + ": " + name;
        const std::string regular = compile(entry.value("file", ""), where);
        if (regular.empty()) continue;
        table[name]["file"] = regular;
        if (entry.contains("bold")) {
            const std::string bold = compile(entry.value("bold", ""), where);
            if (!bold.empty()) table[name]["bold"] = bold;
        }
    }
    return table;
}

}  // namespace

void addFontJobs(const fs::path& in, const fs::path& out, const std::string& only, Diagnostics& diag,
                 std::vector<std::function<void()>>& jobs) {
    if (!only.empty() && only != "fonts") return;
    jobs.push_back([in, out, &diag] {
        const fs::path list = in / "fonts" / "fonts.json";
        std::ifstream file(list);
        if (!file) {
            diag.warn(list.string(), "no font list");
            return;
        }
        const auto fonts = nlohmann::json::parse(file, nullptr, false);
        if (fonts.is_discarded() || !fonts.is_object()) {
            diag.error(list.string(), "not a JSON object of fonts");
            return;
        }
        const FontWork work{out / "fonts",
                            fs::temp_directory_path() / ("assetc-characters-" + std::to_string(::getpid()) + ".txt"),
                            &diag};
        std::ofstream(work.characters, std::ios::binary) << fontCharacters();
        const auto table = compileFonts(fonts, list.string(), work);
        std::error_code ec;
        fs::remove(work.characters, ec);
        std::ofstream(out / "fonts" / "fonts.json") << table.dump(1) << '\n';
        // Fonts no longer named would only weigh on the folder.
        for (const auto& e : fs::directory_iterator(out / "fonts", ec)) {
            const std::string present = e.path().filename().string();
            bool named = present == "fonts.json";
            for (const auto& [name, entry] : table.items())
                named = named || entry.value("file", "") == present || entry.value("bold", "") == present;
            if (!named) fs::remove(e.path(), ec);
        }
    });
}

}  // namespace assetc
