#pragma once
// What the process writes to its standard error while a capture lives: the libraries behind the
// sound and video systems print there, straight to the descriptor, about every device they try.
// The caller drops it (the probe failed and one line of its own says so) or passes it on. The
// client's own log lines are not caught: they wait in the log's buffer meanwhile (Log.h).

#include <cstdio>
#include <string>

namespace platform {

class StderrCapture {
public:
    // Starts capturing; when it cannot (no temporary file), stderr stays as it is.
    StderrCapture();
    // Passes on whatever was not taken.
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts stderr back and returns what was written meanwhile; "" on later calls.
    std::string take();
    // Puts stderr back and writes what was captured to it.
    void passOn();

private:
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};

}  // namespace platform
