/*
 * Opens a path, checks what was opened, and reads it whole within the bound. The checks use the
 * descriptor and not the path, so the file examined is the one read even if the path is replaced
 * meanwhile. A path that does not exist gives absent; other failures to open, examine or read give
 * refused with a reason.
 */
#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

FileText refused(std::string why) {
    FileText f;
    f.status = FileText::Status::refused;
    f.why = std::move(why);
    return f;
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

}  // namespace

FileText readRegularFile(const std::string& path, size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO without a writer would wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FileText{};
        return refused(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat st {};
    FileText f;
    if (::fstat(fd, &st) != 0) {
        f = refused(std::string("cannot be read: ") + std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        f = refused(kindOf(st.st_mode));
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        f = refused("is larger than " + std::to_string(maxBytes) + " bytes");
    } else {
        std::string text(static_cast<size_t>(st.st_size) + 1, '\0');  // one more byte tells a file that grew
        // read() may return less than asked, so the loop goes on until the buffer is full, the
        // file ends (0) or an error comes (-1).
        size_t done = 0;
        ssize_t n = 0;
        while (done < text.size() && (n = ::read(fd, &text[done], text.size() - done)) > 0) done += static_cast<size_t>(n);
        if (n < 0) {
            f = refused(std::string("cannot be read: ") + std::strerror(errno));
        } else if (done > maxBytes) {
            // Reached when the file grew after fstat: with a bound of 100 and a size of 100, the
            // buffer holds 101 bytes, and filling it makes done 101.
            f = refused("is larger than " + std::to_string(maxBytes) + " bytes");
        } else {
            // Drops the spare byte, and the unread zeros if the file shrank.
            text.resize(done);
            f.status = FileText::Status::read;
            f.text = std::move(text);
        }
    }
    ::close(fd);
    return f;
}

}  // namespace platform
