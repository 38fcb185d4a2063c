#pragma once
// Web servers on 127.0.0.1 for the download tests, started by the test and stopped with it:
// the fault-injecting content_server.py next to this file, and nginx serving a folder from a
// temporary configuration on a free port.
#include <string>
#include <sys/types.h>

namespace FernTest {

class ContentServer {
public:
    ContentServer();
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    bool Running() const { return m_port > 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // How often the server was asked for `path` ("/img/8x8/a.png").
    int Hits(const std::string& path) const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

class NginxServer {
public:
    explicit NginxServer(const std::string& root);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    bool Running() const { return m_running; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    bool m_running = false;
    std::string m_dir;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int UnusedLocalPort();

}  // namespace FernTest
