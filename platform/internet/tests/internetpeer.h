#pragma once
// Starts a peer of tests/internetpeers.py (Debian's interpreter, for pyftpdlib) on a free port
// of the loopback address for the life of the object, with a scratch folder of its own; the
// peer also ends when this process has ended, as after a crash.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace internettest {

// The whole content of a file.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InternetPeer {
public:
    // kind "http" or "ftp"; arguments follow the served folder.
    InternetPeer(const std::string& kind, const std::vector<std::string>& arguments = {}) {
        static int serial = 0;
        root = std::filesystem::temp_directory_path() /
               ("ardenix-internet-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root / "served");
        std::string command =
            "ARDENIX_PEER_OWNER=" + std::to_string(::getpid()) + " /usr/bin/python3 '" +
            std::string(ardenix_testing::SourcePath("platform/internet/tests/internetpeers.py")) +
            "' " + kind + " '" + Served().string() + "'";
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        command += " & echo $!";
        pipe = popen(command.c_str(), "r");
        char line[64] = {};
        if (pipe && fgets(line, sizeof line, pipe))
            pid = std::atoi(line);
        if (pipe && fgets(line, sizeof line, pipe))
            port = std::atoi(line);
    }
    ~InternetPeer() {
        if (pid > 0)
            kill(pid, SIGTERM);
        if (pipe)
            pclose(pipe);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    InternetPeer(const InternetPeer&) = delete;
    InternetPeer& operator=(const InternetPeer&) = delete;

    int Port() const { return port; }
    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port); }
    // The folder the peer serves.
    std::filesystem::path Served() const { return root / "served"; }
    // A scratch folder beside it (the FTP peer's log is "ftp.log" there).
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
    FILE* pipe = nullptr;
    int pid = 0;
    int port = 0;
};

} // namespace internettest
