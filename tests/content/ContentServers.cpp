/*
 * Runs an nginx process for the lifetime of one object. The constructor makes a temporary folder,
 * writes a configuration that keeps the server's log, pid and temporary files there, forks, and
 * polls the port until a connection succeeds. The destructor ends the child before it removes the
 * folder. When a step fails the constructor just returns, so callers have to check Running()
 * before using an address.
 */
#include "ContentServers.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace FernTest {

namespace {

void Stop(pid_t pid) {
    // kill() with 0 or -1 would signal a whole group of processes instead of one child.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    close(fd);
    return ok;
}

}  // namespace

NginxServer::NginxServer(const std::string& root) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fern-nginx-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    m_dir = pattern;
    m_port = TestServer::UnusedPort();
    const std::string conf = m_dir + "/nginx.conf";
    {
        std::ofstream out(conf);
        // Without a daemon or a master process, the server is the very process fork() returned, so
        // stopping m_pid stops it.
        out << "daemon off;\nmaster_process off;\nworker_processes 1;\npid " << m_dir << "/nginx.pid;\n"
            << "error_log " << m_dir << "/error.log;\nevents { worker_connections 64; }\nhttp {\n"
            << "  access_log off;\n  client_body_temp_path " << m_dir << "/body;\n  proxy_temp_path " << m_dir
            << "/proxy;\n  fastcgi_temp_path " << m_dir << "/fastcgi;\n  uwsgi_temp_path " << m_dir << "/uwsgi;\n"
            << "  scgi_temp_path " << m_dir << "/scgi;\n  types { image/png png; image/jpeg jpg; application/json json; }\n"
            << "  server { listen 127.0.0.1:" << m_port << "; root \"" << root << "\"; }\n}\n";
    }
    const std::string errorLog = m_dir + "/error.log";
    m_pid = fork();
    if (m_pid == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDERR_FILENO);
            dup2(devnull, STDOUT_FILENO);
        }
        // execlp returns only on failure, so the loop falls through to the copy found on PATH.
        for (const char* nginx : {"/usr/sbin/nginx", "nginx"})
            execlp(nginx, "nginx", "-e", errorLog.c_str(), "-p", m_dir.c_str(), "-c", conf.c_str(), static_cast<char*>(nullptr));
        // _exit skips the exit handlers and buffered output inherited from the test process.
        _exit(127);
    }
    if (m_pid < 0) return;
    // At most 250 waits of 20 ms, about five seconds.
    for (int i = 0; i < 250 && !m_running; ++i) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // The child is already reaped; clearing the pid keeps the destructor from signalling a
            // reused number.
            m_pid = -1;   // nginx gave up (see error.log)
            return;
        }
        m_running = Accepts(m_port);
        if (!m_running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

NginxServer::~NginxServer() {
    Stop(m_pid);
    std::error_code ec;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
}

}  // namespace FernTest
