#pragma once
// Downloading one file from an ftp:// address with an account, over TLS (explicit FTPS) when
// chosen, with a limit on the file's size.
#include "platform/internet/ftpconnection.h"
#include "platform/internet/internetsession.h"

#include <cstdint>
#include <string>

namespace plat {

class FtpDownloadSession {
public:
    // Takes the address apart; an address that is not ftp:// leaves the session unusable.
    FtpDownloadSession(std::string url, std::string user, std::string password);

    // The answers of Download.
    static constexpr int kDone = 0;
    static constexpr int kFailed = 1;
    static constexpr int kTooLarge = 2; // the file is larger than the limit; nothing kept

    // Fetches the file into localPath, replacing a file there: kDone, kFailed or kTooLarge (the
    // local file then stays as it was).
    int Download(const std::string& localPath);
    // Encrypts the login and the file (AUTH TLS, refused when the server cannot).
    void SetSecurity(FtpSecurity chosen) { security = chosen; }
    // The largest file taken; 0: no limit.
    void SetMaxBytes(std::uint64_t bytes) { maxBytes = bytes; }
    RZInternetSession& GetSession() { return session; }

private:
    RZInternetSession session;
    std::string url;
    std::string user;
    std::string password;
    FtpSecurity security = FtpSecurity::Plain;
    std::uint64_t maxBytes = 0;
};

} // namespace plat
