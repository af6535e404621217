#pragma once
// Records a session as a script (see script.h): every touch batch, key and focus change
// the host passes on, with `wait` lines for the frames between them, so that the headless
// game plays the script back to the same state. Lines are written (and flushed) as they
// happen, so a session that ends badly still leaves its inputs behind.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Host;
struct HostInput;

class ScriptRecorder {
public:
    // Starts recording the host's input into `path`, after the comment lines of `header`
    // (each written with "# " in front). nullptr when the file cannot be written.
    static std::unique_ptr<ScriptRecorder> open(Host& host, const std::string& path,
                                                const std::vector<std::string>& header);
    // Writes the frames run since the last input, so the replay ends where the session did,
    // and stops recording; false when any line could not be written (a full disk).
    bool close();
    ~ScriptRecorder() { close(); }
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // The inputs written so far.
    size_t inputs() const { return inputs_; }

private:
    ScriptRecorder(Host& host, std::ofstream out) : host_(host), out_(std::move(out)) {}
    void record(const HostInput& input);
    void catchUp();  // a wait line for the frames since the last line
    void line(const std::string& text);

    Host& host_;
    std::ofstream out_;
    uint64_t writtenUpTo_ = 0;  // frames accounted for by the lines so far
    size_t inputs_ = 0;
    bool closed_ = false;
};

}  // namespace platform
