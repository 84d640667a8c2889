#pragma once
// Uploading single files to an FTP server, over TLS (explicit FTPS) when chosen. The password
// goes to the server only: never into an address, an error text or the trace.
#include "platform/internet/internetsession.h"

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

// How the connection protects the login and the files.
enum class FtpSecurity {
    Plain, // password and files in the clear
    Tls    // the whole session encrypted (AUTH TLS); refused when the server cannot
};

class RZFtpConnection : public RZInternetSession {
public:
    // Called after every block sent.
    using ProgressLink = std::function<void(std::uint64_t bytesSent)>;
    // Receives the trace of the commands sent and the replies received (password masked).
    using TraceSink = std::function<void(const std::string& line)>;

    explicit RZFtpConnection(bool statusCallback = false,
                             FtpSecurity security = FtpSecurity::Plain);
    ~RZFtpConnection() override;

    // Logs in to server ("host" or "host:port") with user and password. True when the server
    // took the login.
    bool Connect(const std::string& server, const std::string& user, const std::string& password);
    // Makes folder (relative to the login folder; empty: the login folder) the folder of the
    // next uploads. True when the server has it.
    bool SetDirectory(const std::string& folder);
    // Creates folder (relative to the login folder) when the server lacks it; only its last
    // part is made, so its parent must exist. True when the folder exists afterwards.
    bool MakeDirectory(const std::string& folder);
    // Sends the local file as remoteName into the current folder in blocks of 1024 bytes,
    // calling progress after each. True when every byte of the file was sent.
    bool Upload(const std::string& localFile, const std::string& remoteName,
                const ProgressLink& progress = {});
    // Deletes remoteName in the current folder.
    bool Delete(const std::string& remoteName);

    bool IsConnected() const { return connected; }
    // The reason of the last failure (no account data).
    const std::string& GetLastError() const { return lastError; }
    // Sends the command trace to sink while statusCallback is set.
    void SetTrace(TraceSink sink) { trace = std::move(sink); }

private:
    // One request on the folder's address: an upload when source is set, else a command.
    bool Perform(const std::string& address, std::FILE* source, const ProgressLink& progress,
                 const std::string& command);
    std::string FolderAddress(const std::string& folder) const;

    bool statusCallback;
    FtpSecurity security;
    bool connected = false;
    std::string server;
    std::string user;
    std::string password;
    std::string folder;
    std::string lastError;
    TraceSink trace;
};

// Whether a name or folder can go into an FTP command: no line breaks, no NUL.
bool IsSafeFtpName(const std::string& name);

} // namespace plat
