/*
 * Points the stderr descriptor at a temporary file while capturing, then restores it and returns
 * or replays the text; a non-null m_file marks an active capture.
 */
#include "platform/StderrCapture.h"

#include "platform/Log.h"

#include <unistd.h>

namespace platform {

StderrCapture::StderrCapture() {
    // The log's lines so far go out first, so none of them lands in the capture.
    Log::flush();
    std::fflush(stderr);
    m_file = std::tmpfile();
    if (!m_file) return;
    m_saved = ::dup(STDERR_FILENO);
    if (m_saved < 0 || ::dup2(::fileno(m_file), STDERR_FILENO) < 0) {
        if (m_saved >= 0) ::close(m_saved);
        m_saved = -1;
        std::fclose(m_file);
        m_file = nullptr;
    }
}

StderrCapture::~StderrCapture() { passOn(); }

std::string StderrCapture::take() {
    if (!m_file) return {};
    // Text still in stdio's buffer must reach the file before the descriptor switches back.
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
    std::string text;
    // Writes through the duplicated descriptor moved the shared file offset, so reading must
    // restart from the beginning.
    std::rewind(m_file);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, m_file)) > 0;) text.append(buf, n);
    std::fclose(m_file);
    m_file = nullptr;
    return text;
}

void StderrCapture::passOn() {
    const std::string text = take();
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
