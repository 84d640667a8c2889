#pragma once
// A small FTP server for tests: Debian's pyftpdlib (run by the system's interpreter) on a free
// port of the loopback address, serving one folder to anonymous users, stopped with the object.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace playtest {

class LoopbackFtpServer {
public:
    // Serves the folder; Port() is 0 when the server did not start.
    explicit LoopbackFtpServer(const std::filesystem::path& folder) {
        const std::string script = "import logging,sys\n"
                                   "from pyftpdlib.authorizers import DummyAuthorizer\n"
                                   "from pyftpdlib.handlers import FTPHandler\n"
                                   "from pyftpdlib.servers import FTPServer\n"
                                   "logging.disable(logging.CRITICAL)\n"
                                   "a=DummyAuthorizer()\n"
                                   "a.add_anonymous(sys.argv[1])\n"
                                   "FTPHandler.authorizer=a\n"
                                   "s=FTPServer(('127.0.0.1',0),FTPHandler)\n"
                                   "print(s.address[1],flush=True)\n"
                                   "s.serve_forever()\n";
        const std::filesystem::path scriptFile = folder.parent_path() / ".serve-ftp.py";
        std::ofstream(scriptFile) << script;
        const std::string command =
            "/usr/bin/python3 '" + scriptFile.string() + "' '" + folder.string() + "' & echo $!";
        pipe = popen(command.c_str(), "r");
        char line[64] = {};
        if (pipe && fgets(line, sizeof line, pipe))
            pid = std::atoi(line);
        if (pipe && fgets(line, sizeof line, pipe))
            port = std::atoi(line);
    }
    ~LoopbackFtpServer() {
        if (pid > 0)
            kill(pid, SIGTERM);
        if (pipe)
            pclose(pipe);
    }
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    int Port() const { return port; }
    // The address of a file of the folder.
    std::string Address(const std::string& name) const {
        return "ftp://127.0.0.1:" + std::to_string(port) + "/" + name;
    }

private:
    FILE* pipe = nullptr;
    int pid = 0;
    int port = 0;
};

} // namespace playtest
