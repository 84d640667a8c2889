#pragma once
// The settings every Internet transfer of the program shares: the agent name it sends, no
// cache, the time limits, and the certificate authorities an encrypted connection trusts.
#include <string>

namespace plat {

// The agent name the program's transfers send.
constexpr const char* kInternetAgent = "Ardenix";

class RZInternetSession {
public:
    // A session sending the agent name, with the system's certificate authorities.
    explicit RZInternetSession(std::string agent = kInternetAgent);
    virtual ~RZInternetSession();

    const std::string& GetAgent() const { return agent; }
    // Trusts the authorities of this file in place of the system's (a private server's own
    // certificate); empty: the system's.
    void SetCertificateFile(const std::string& path) { certificateFile = path; }
    const std::string& GetCertificateFile() const { return certificateFile; }
    // The longest time one transfer may take, in milliseconds.
    void SetTimeout(long milliseconds) { timeoutMs = milliseconds; }
    long GetTimeout() const { return timeoutMs; }

    // A new transfer handle (CURL*) with the session's settings; the caller cleans it up with
    // Curl()'s functions. Null when libcurl cannot be loaded.
    void* NewHandle() const;

private:
    std::string agent;
    std::string certificateFile;
    long timeoutMs = 60000;
};

} // namespace plat
