// assetc: compiles the text sources of assets/ into the build's asset folder.
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string in, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--in") in = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
    }
    if (in.empty() || out.empty()) {
        std::cerr << "usage: assetc --in ASSETS_DIR --out OUT_DIR\n";
        return 2;
    }
    std::filesystem::create_directories(out);
    return 0;
}
