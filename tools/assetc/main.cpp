// assetc: compiles the text sources of assets/ into the build's asset folder.
//   assetc --in ASSETS_DIR --out OUT_DIR [--strict] [--only NAME]
//   assetc --in ASSETS_DIR --icons DIR      the program's icons, morvath_N.png, only
// --strict turns every warning into a failure; --only compiles just the atlas or picture
// of that name (handy while drawing).
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "atlas.h"
#include "diagnostics.h"
#include "icons.h"
#include "jobs.h"
#include "palette.h"
#include "preview.h"
#include "recipes.h"
#include "spr.h"

namespace fs = std::filesystem;
using namespace assetc;

namespace {

struct Options {
    std::string in, out, only, preview, icons;
    bool strict = false;
};

// False on an unknown option, a missing value or an incomplete set of folders; main then prints
// the usage. When an option is repeated, the last value wins.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value it takes, so the loop does not read that value as an option.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        if (a == "--in") { if (!value(o.in)) return false; }
        else if (a == "--out") { if (!value(o.out)) return false; }
        else if (a == "--only") { if (!value(o.only)) return false; }
        else if (a == "--preview") { if (!value(o.preview)) return false; }
        else if (a == "--icons") { if (!value(o.icons)) return false; }
        else if (a == "--strict") o.strict = true;
        else return false;
    }
    return !o.in.empty() && (!o.out.empty() || !o.icons.empty());
}

// A missing folder gives an empty list, which lets an atlas exist without sources. Directory order
// is unspecified, so sorting keeps the order of the frames the same from run to run.
std::vector<fs::path> filesWithExtension(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        std::cerr << "usage: assetc --in ASSETS_DIR --out OUT_DIR [--strict] [--only NAME] [--preview DIR]\n"
                     "       assetc --in ASSETS_DIR --icons DIR\n";
        return 2;
    }
    // Shared by reference with the jobs, which may report to it from several threads.
    Diagnostics diag;
    const fs::path in(opt.in), out(opt.out);
    // The icons need just the master palette and their own folder, so this branch returns before
    // anything touches the output folder, which may be empty here.
    if (!opt.icons.empty()) {
        const Palette palette = Palette::load((in / "palettes" / "master.pal").string(), diag);
        const bool written = writeIcons(GenContext{palette, in.string(), &diag}, opt.icons, diag);
        // The error count is checked as well because a problem in loading the palette does not
        // show in the result of writeIcons.
        return written && diag.errors() == 0 ? 0 : 1;
    }
    // Made before any job runs, since the jobs write straight into these folders.
    for (const char* sub : {"pictures", "atlases", "fonts", "sounds"}) fs::create_directories(out / sub);
    const Palette master = Palette::load((in / "palettes" / "master.pal").string(), diag);
    const GenContext ctx{master, in.string(), &diag};
    auto wanted = [&](const std::string& name) { return opt.only.empty() || opt.only == name; };

    std::vector<std::function<void()>> jobs;

    // Atlases: every folder of assets/atlases, plus those drawn by code only.
    std::set<std::string> atlasNames;
    std::error_code ec;
    if (fs::is_directory(in / "atlases", ec))
        for (const auto& e : fs::directory_iterator(in / "atlases"))
            if (e.is_directory()) atlasNames.insert(e.path().filename().string());
    // The set merges a folder and a recipe of the same name into one job; two jobs would write the
    // same atlas over each other.
    for (const auto& r : atlasRecipes()) atlasNames.insert(r.atlas);
    for (const std::string& name : atlasNames) {
        if (!wanted(name)) continue;
        // The name is copied because the loop variable is gone by the time runJobs calls this. The
        // rest is held by reference and must outlive that call, as the locals of main do.
        jobs.push_back([&, name] {
            // A folder's palette.pal adds keys for its sources and its generators.
            const fs::path folder = in / "atlases" / name;
            std::error_code missing;
            // With a palette of its own, the folder's keys are loaded on top of master; without
            // one, master serves unchanged. Going through the local context, generators calling
            // g.key see the same keys as the .spr files.
            const Palette keys = fs::exists(folder / "palette.pal", missing)
                                     ? Palette::load((folder / "palette.pal").string(), diag, &master)
                                     : master;
            const GenContext local{keys, in.string(), &diag};
            std::vector<Frame> frames;
            // Frames drawn by code come first, then those of the .spr files in path order, all in
            // one list that is packed once it is complete.
            for (const auto& r : atlasRecipes())
                if (r.atlas == name) r.make(local, frames);
            for (const auto& file : filesWithExtension(folder, ".spr"))
                parseSprFile(file.string(), keys, frames, diag);
            writeAtlas((out / "atlases").string(), name, packFrames(frames), diag);
        });
    }

    // Single pictures: drawn by code, or painted as frames of assets/pictures/*.spr.
    for (const auto& r : pictureRecipes()) {
        if (!wanted(r.name)) continue;
        jobs.push_back([&, r] {
            const std::string path = (out / "pictures" / (r.name + ".png")).string();
            if (!platform::savePng(r.make(ctx), path)) diag.error(path, "cannot write");
        });
    }
    for (const auto& file : filesWithExtension(in / "pictures", ".spr")) {
        // Frame names are known only after parsing, so --only is applied inside the job. Each file
        // is still parsed, and its errors count even when none of its frames is wanted.
        jobs.push_back([&, file] {
            std::vector<Frame> frames;
            parseSprFile(file.string(), master, frames, diag);
            for (const Frame& f : frames) {
                if (!wanted(f.name)) continue;
                const std::string path = (out / "pictures" / (f.name + ".png")).string();
                if (!platform::savePng(f.bitmap, path)) diag.error(path, "cannot write");
            }
        });
    }

    addSoundJobs(in, out, opt.only, diag, jobs);
    addFontJobs(in, out, opt.only, diag, jobs);
    // What follows depends on the jobs being finished: the previews are made from the output
    // folder, and the counts decide the exit code.
    runJobs(jobs);
    if (!opt.preview.empty()) {
        fs::create_directories(opt.preview);
        std::cerr << "assetc: " << writePreviews(opt.out, opt.preview) << " previews in " << opt.preview << '\n';
    }

    // Files already written stay in place on failure. Without --strict, warnings alone neither
    // print this summary nor change the exit code; 1 means failed sources, 2 a wrong command line.
    if (diag.errors() > 0 || (opt.strict && diag.warnings() > 0)) {
        std::cerr << "assetc: " << diag.errors() << " error(s), " << diag.warnings() << " warning(s)\n";
        return 1;
    }
    return 0;
}
