/*
 * Runs a Python web server as a child process and asks it over plain sockets how often a path was
 * requested. The constructor forks; the child prints into a pipe, and the parent blocks until the
 * first line brings the port number. Later requests go to that port, and the destructor ends the
 * child by the process id kept from the fork.
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FernTest {

TestServer::TestServer() {
    int out[2];
    if (pipe(out) != 0) return;
    const std::string script = std::string(FERN_TEST_SUPPORT_DIR) + "/test_server.py";
    m_pid = fork();
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execlp("python3", "python3", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent has to drop its own copy of the write end, or the read loop would never see end
    // of file when the child exits without printing.
    close(out[1]);
    if (m_pid < 0) {
        close(out[0]);
        return;
    }
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // A child that ends without a line, such as one that exits with 127, leaves the port at 0, so
    // Running() is false.
    m_port = line.empty() ? 0 : std::atoi(line.c_str());
}

TestServer::~TestServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

namespace {

// A plain GET over a socket: the body of the answer, empty on failure.
std::string Fetch(int port, const std::string& path) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char buffer[512];
            ssize_t n = 0;
            while ((n = read(fd, buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    // The body starts after the first blank line, four characters past the match.
    const std::size_t body = answer.find("\r\n\r\n");
    return body == std::string::npos ? std::string() : answer.substr(body + 4);
}

}  // namespace

int TestServer::Hits(const std::string& path) const { return std::atoi(Fetch(m_port, "/hits" + path).c_str()); }

int TestServer::UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

}  // namespace FernTest
