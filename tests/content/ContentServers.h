#pragma once
// nginx on 127.0.0.1 for the download tests, serving a folder from a temporary configuration on a
// free port, started by the test and stopped with it. The fault-injecting server is
// FernTest::TestServer (support/TestServer.h), shared with the web request tests.
#include "support/TestServer.h"

#include <string>
#include <sys/types.h>

namespace FernTest {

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

}  // namespace FernTest
