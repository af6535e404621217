#include "platform/file_record_store.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "platform/debug_log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
// Record names come from the game, but a name never leaves the folder: anything but
// letters, digits, '_' and '-' is written as %XX.
std::string fileStem(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out.empty() ? "%" : out;
}

bool writeAndSync(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
}  // namespace

FileRecordStore::FileRecordStore(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) DebugLog::write("Cannot create the data folder " + folder_ + ": " + ec.message());
}

std::string FileRecordStore::pathOf(const std::string& name) const {
    return (fs::path(folder_) / (fileStem(name) + ".json")).string();
}

std::optional<std::string> FileRecordStore::load(const std::string& name) {
    const std::string path = pathOf(name);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) return std::string();  // unreadable: decodes as malformed
    return text.str();
}

void FileRecordStore::save(const std::string& name, const std::string& text) {
    const std::string path = pathOf(name);
    const std::string temp = path + ".tmp";
    if (!writeAndSync(temp, text)) {
        DebugLog::write("Cannot write record '" + name + "' to " + temp);
        std::remove(temp.c_str());
        return;
    }
    if (beforeRename) beforeRename();
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) DebugLog::write("Cannot replace record '" + name + "': " + ec.message());
}

void FileRecordStore::erase(const std::string& name) {
    std::error_code ec;
    fs::remove(pathOf(name), ec);
}

void FileRecordStore::rejected(const std::string& name) {
    const std::string path = pathOf(name);
    std::string aside = path + ".bad";
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) aside = path + ".bad" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        DebugLog::write("Record '" + name + "' in " + path + " is unreadable and could not be moved aside: " +
                        ec.message() + "; it is treated as absent");
        return;
    }
    DebugLog::write("Record '" + name + "' in " + path + " is unreadable; kept as " + aside +
                    " and treated as absent");
}

}  // namespace platform
