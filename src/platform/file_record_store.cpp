#include "platform/file_record_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/debug_log.h"
#include "platform/read_file.h"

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

// Temporary files are hidden: ".NAME.json.XXXXXX", unique per flush.
constexpr const char* kTempMark = ".tmp-";
// How many damaged copies of one record are kept (NAME.json.bad, .bad1 ... .bad99999).
constexpr int kMaxAside = 99999;

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new temporary file beside path, written and synced; its name, or empty on failure.
std::string writeTemporary(const std::string& path, const std::string& text) {
    const fs::path p(path);
    std::string file(1, '.');
    file.append(p.filename().string()).append(kTempMark).append("XXXXXX");
    const std::string pattern = (p.parent_path() / file).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    bool ok = writeAll(fd, text);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(name.data());
        return {};
    }
    return std::string(name.data());
}

// A record file's text; nullopt when there is none, and empty text (which reads as
// damaged, so the file is set aside) for anything that cannot be a record.
std::optional<std::string> readWhole(const std::string& path) {
    FileText file = readRegularFile(path, RecordStore::kMaxBytes);
    if (file.status == FileText::Status::absent) return std::nullopt;
    if (file.status == FileText::Status::refused) {
        DebugLog::write("The record file " + path + " " + file.why);
        return std::string();
    }
    return std::move(file.text);
}
}  // namespace

FileRecordStore::FileRecordStore(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) failed("Cannot create the data folder " + folder_ + ": " + ec.message());
    removeStaleTemporaries();
}

std::string FileRecordStore::pathOf(const std::string& name) const {
    return (fs::path(folder_) / (fileStem(name) + ".json")).string();
}

std::optional<std::string> FileRecordStore::load(const std::string& name) { return readWhole(pathOf(name)); }

std::optional<std::string> FileRecordStore::loadBackup(const std::string& name) {
    return readWhole(backupPathOf(name));
}

void FileRecordStore::save(const std::string& name, const std::string& text) {
    const std::string path = pathOf(name);
    if (holds(path, text)) return;
    const std::string temp = writeTemporary(path, text);
    if (temp.empty()) {
        failed("Cannot write record '" + name + "' in " + folder_);
        return;
    }
    reach(Step::written);
    keepBackup(path, temp);
    reach(Step::backedUp);
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        failed("Cannot replace record '" + name + "' in " + folder_);
        return;
    }
    reach(Step::renamed);
    syncFolder();
    reach(Step::synced);
    completed(name);
}

// Whether the file holds exactly this text already (read only when the size matches), as
// when "canload" = true is written again at every save: nothing to write, nothing to sync.
bool FileRecordStore::holds(const std::string& path, const std::string& text) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size != text.size()) return false;
    const auto stored = readWhole(path);
    return stored && *stored == text;
}

// The record in place becomes the backup: a hard link under a name of this flush's own,
// renamed over the old backup, so the backup too is always a whole record.
void FileRecordStore::keepBackup(const std::string& path, const std::string& temp) {
    if (::access(path.c_str(), F_OK) != 0) return;  // nothing in place: the old backup stays
    const std::string link = temp + ".prev";
    if (::link(path.c_str(), link.c_str()) != 0) return;  // no hard links here: no backup
    std::error_code ec;
    fs::rename(link, path + ".prev", ec);
    // A rename between two links of one file does nothing (another program may have just
    // made the same backup), so the link may still be there.
    fs::remove(link, ec);
}

void FileRecordStore::syncFolder() {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void FileRecordStore::failed(const std::string& what) {
    if (failureReported_) return;
    failureReported_ = true;
    DebugLog::write(what + "; the game goes on, but what it stores is not kept");
}

void FileRecordStore::completed(const std::string&) { failureReported_ = false; }

// Temporary files left by a program that stopped while flushing. One that is a minute old
// belongs to no flush still running.
void FileRecordStore::removeStaleTemporaries() {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.empty() || file[0] != '.' || file.find(kTempMark) == std::string::npos) continue;
        std::error_code age_ec;
        const auto written = fs::last_write_time(it->path(), age_ec);
        if (!age_ec && now - written > std::chrono::minutes(1)) fs::remove(it->path(), age_ec);
    }
}

void FileRecordStore::erase(const std::string& name) {
    std::error_code ec;
    fs::remove(pathOf(name), ec);
}

void FileRecordStore::rejected(const std::string& name) {
    const std::string path = pathOf(name);
    // The first free name: a damaged file kept before is never overwritten.
    std::string aside = path + ".bad";
    std::error_code ec;
    for (int n = 1; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n) {
        if (n > kMaxAside) {
            DebugLog::write("Record '" + name + "' in " + path + " is unreadable, and " + std::to_string(kMaxAside) +
                            " damaged copies are kept already; it is left in place and treated as absent");
            return;
        }
        aside = path + ".bad" + std::to_string(n);
    }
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
