// Fonts come from the system's font packages (scripts/install-deps installs them):
// assets/fonts/fonts.json names a file (and an optional bold file) for each font name;
// the files are copied into the asset folder beside a fonts.json that names them there.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "jobs.h"

namespace fs = std::filesystem;

namespace assetc {

namespace {

// Copies `source` into `dir` unless an identical copy is there already; returns its name.
std::string copyFont(const fs::path& source, const fs::path& dir, Diagnostics& diag,
                     const std::string& where) {
    std::error_code ec;
    if (!fs::exists(source, ec)) {
        diag.warn(where, "font file " + source.string() + " is not installed (scripts/install-deps)");
        return "";
    }
    const fs::path target = dir / source.filename();
    if (!fs::exists(target, ec) || fs::file_size(target, ec) != fs::file_size(source, ec) ||
        fs::last_write_time(target, ec) < fs::last_write_time(source, ec))
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        diag.error(where, "cannot copy " + source.string() + ": " + ec.message());
        return "";
    }
    return source.filename().string();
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
        nlohmann::ordered_json table = nlohmann::ordered_json::object();
        for (const auto& [name, entry] : fonts.items()) {
            const std::string where = list.string() + ": " + name;
            const std::string regular = copyFont(entry.value("file", ""), out / "fonts", diag, where);
            if (regular.empty()) continue;
            table[name]["file"] = regular;
            if (entry.contains("bold")) {
                const std::string bold = copyFont(entry.value("bold", ""), out / "fonts", diag, where);
                if (!bold.empty()) table[name]["bold"] = bold;
            }
        }
        std::ofstream(out / "fonts" / "fonts.json") << table.dump(1) << '\n';
        // Fonts no longer named would only weigh on the folder.
        std::error_code ec;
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
