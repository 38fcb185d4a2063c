#pragma once
// Starts test_server.py (next to this file), the fault-injecting web server of the web request and
// download tests, on 127.0.0.1 and stops it again. The port the server picked is read from its
// first output line.
#include <string>
#include <sys/types.h>

namespace FernTest {

class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool Running() const { return m_port > 0; }
    int Port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // How often the server was asked for `path` ("/img/8x8/a.png").
    int Hits(const std::string& path) const;

    // A port on 127.0.0.1 that nothing listens on (bound, then released).
    static int UnusedPort();

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace FernTest
