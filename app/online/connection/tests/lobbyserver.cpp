/*
 * Runs the playing server as a python3 child process and turns its output into something a test
 * can wait on. Start takes the first output line for the port; afterwards Collect moves later
 * lines into lines_, and HasLine searches them from inside the wait conditions, so reading goes on
 * while messages are pumped. One certificate serves both ends: Start hands it to the server, Trust
 * to the client.
 */
#include "app/online/connection/tests/lobbyserver.h"

#include "platform/system/tests/scratchfolder.h"

#include <cstdio>

namespace {

// Drops the output line by line until ReadLine gives no more, then asks End for a 0; a program
// that does not start counts as failed.
bool RunToEnd(const std::string& program, const std::vector<std::string>& arguments) {
    plat::ChildProcess process;
    if (!process.Start(program, arguments))
        return false;
    std::string line;
    while (process.ReadLine(line, ardenix_testing::kGenerousWaitMs)) {
    }
    return process.End() == 0;
}

} // namespace

const std::filesystem::path& LobbyServer::CertificateFolder() {
    // Removed with the certificate when the test program ends.
    static const ScratchFolder folder("ardenix-lobby-");
    // A static initialiser, so openssl runs on the first call and not again; it uses folder, which
    // therefore has to come first. The certificate is self-signed, so a client can trust cert.pem
    // itself.
    [[maybe_unused]] static const bool made =
        RunToEnd("openssl",
                 {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                  "-nodes", "-days", "2", "-subj", "/CN=localhost", "-addext",
                  "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout",
                  (folder.path / "key.pem").string(), "-out", (folder.path / "cert.pem").string()});
    return folder.path;
}

plat::TlsClientSettings LobbyServer::Trust() {
    return {(CertificateFolder() / "cert.pem").string(), "localhost"};
}

bool LobbyServer::Start(const std::vector<std::string>& arguments, bool tls) {
    std::vector<std::string> all = {ARDENIX_LOBBY_SERVER};
    all.insert(all.end(), arguments.begin(), arguments.end());
    if (tls) {
        all.insert(all.end(), {"--cert", (CertificateFolder() / "cert.pem").string(), "--key",
                               (CertificateFolder() / "key.pem").string()});
    }
    if (!process_.Start("python3", all))
        return false;
    std::string line;
    if (!process_.ReadLine(line, ardenix_testing::kGenerousWaitMs) || line.rfind("PORT ", 0) != 0)
        return false;
    // "PORT 4711" gives 4711, read from position 5. This line is used up here and does not reach
    // lines_.
    port_ = static_cast<std::uint16_t>(std::stoi(line.substr(5)));
    return true;
}

void LobbyServer::Collect() {
    std::string line;
    while (process_.ReadLine(line, 10))
        lines_.push_back(line);
}

bool LobbyServer::HasLine(const std::string& prefix) {
    Collect();
    for (const auto& line : lines_)
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

bool LobbyServer::WaitForLogOn(const std::function<bool()>& condition) {
    ardenix_testing::PumpUntil([&] { return condition() || HasLine("NOT A LOG-ON"); });
    // Asked again, because the pump also ends on the server's complaint or at the ceiling.
    return condition();
}

bool LobbyServer::WaitForLine(const std::string& prefix) {
    if (ardenix_testing::PumpUntil([&] { return HasLine(prefix); }))
        return true;
    for (const auto& line : lines_)
        std::fprintf(stderr, "server: %s\n", line.c_str());
    return false;
}
