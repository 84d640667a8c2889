#pragma once
// A small HTTP server for tests: Python's http.server on a free port of the loopback address,
// serving one folder, stopped with the object.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace ardenix_testing {

class LoopbackHttpServer {
public:
    // Serves the folder; Port() is 0 when the server did not start. Each connection has a
    // thread of its own: a browser opens connections ahead of its requests, and one left idle
    // must not hold up the others.
    explicit LoopbackHttpServer(const std::filesystem::path& folder) {
        // The server ends by itself once the test process is gone (a test that dies skips the
        // destructor), and holds none of the test's output: ctest waits for every holder of a
        // test's output to close it.
        const std::string script =
            "import http.server,functools,os,socketserver,sys,threading,time\n"
            "def watch(test):\n"
            "    while True:\n"
            "        time.sleep(0.5)\n"
            "        try: os.kill(test,0)\n"
            "        except OSError: os._exit(0)\n"
            "threading.Thread(target=watch,args=(int(sys.argv[2]),),daemon=True).start()\n"
            "h=functools.partial(http.server.SimpleHTTPRequestHandler,directory=sys.argv[1])\n"
            "h.log_message=lambda *a:None\n"
            "socketserver.ThreadingTCPServer.daemon_threads=True\n"
            "s=socketserver.ThreadingTCPServer(('127.0.0.1',0),h)\n"
            "print(s.server_address[1],flush=True)\n"
            "s.serve_forever()\n";
        const std::filesystem::path scriptFile = folder / ".serve.py";
        std::ofstream(scriptFile) << script;
        const std::string command = "python3 '" + scriptFile.string() + "' '" + folder.string() +
                                    "' " + std::to_string(::getpid()) +
                                    " </dev/null 2>/dev/null & echo $!";
        pipe = popen(command.c_str(), "r");
        char line[64] = {};
        if (pipe && fgets(line, sizeof line, pipe))
            pid = std::atoi(line);
        if (pipe && fgets(line, sizeof line, pipe))
            port = std::atoi(line);
    }
    ~LoopbackHttpServer() {
        // SIGKILL: a test process that blocks SIGTERM (the program takes it through a signal
        // descriptor) hands the blocked mask down to the server, which would live on.
        if (pid > 0)
            kill(pid, SIGKILL);
        if (pipe)
            pclose(pipe);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port; }
    // The address of a file of the folder.
    std::string Address(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/" + name;
    }

private:
    FILE* pipe = nullptr;
    int pid = 0;
    int port = 0;
};

} // namespace ardenix_testing
