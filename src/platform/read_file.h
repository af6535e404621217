#pragma once
// Reading a whole file that the program did not write itself (a stored record, a script):
// only a regular file is read, never more than a bound, and never blocking, so that a FIFO,
// a device such as /dev/zero or a folder in its place is refused at once with a reason.
#include <cstddef>
#include <string>

namespace platform {

struct FileText {
    enum class Status { read, absent, refused };
    Status status = Status::absent;
    std::string text;  // when read
    std::string why;   // when refused: "is a folder", "is larger than 2097152 bytes", ...
};

FileText readRegularFile(const std::string& path, size_t maxBytes);

}  // namespace platform
