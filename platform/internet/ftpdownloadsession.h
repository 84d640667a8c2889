#pragma once
// Downloading one file from an ftp:// address with an account.
#include "platform/internet/internetsession.h"

#include <string>

namespace plat {

class FtpDownloadSession {
public:
    // Takes the address apart; an address that is not ftp:// leaves the session unusable.
    FtpDownloadSession(std::string url, std::string user, std::string password);

    // Fetches the file into localPath, replacing a file there: 0 on success, 1 on failure (the
    // local file then stays as it was).
    int Download(const std::string& localPath);
    RZInternetSession& GetSession() { return session; }

private:
    RZInternetSession session;
    std::string url;
    std::string user;
    std::string password;
};

} // namespace plat
