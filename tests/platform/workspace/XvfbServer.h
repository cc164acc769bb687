#pragma once

#include <string>
#include <sys/types.h>

namespace fw::test {

// A private X server for one test suite: Xvfb on the first free display number, stopped
// when this goes away. `display()` is empty when Xvfb is not installed or did not start.
class XvfbServer {
public:
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace fw::test
