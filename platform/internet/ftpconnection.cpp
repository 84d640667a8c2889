/*
 * Runs an FTP session as separate libcurl transfers. Connect checks and stores the server and
 * account, and the other operations refuse until it has succeeded. Each goes through Perform,
 * whose handle lasts for that one call, so the session is only the stored fields and not an open
 * connection. The current directory is likewise just a stored name, put into addresses and paths.
 */
#include "platform/internet/ftpconnection.h"

#include "platform/http/curllibrary.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace plat {

namespace {

// The most that one read hands to libcurl, and so the largest step between two progress reports.
constexpr std::size_t kBlockSize = 1024;
// What the trace shows in place of the password.
constexpr std::string_view kMask = "****";

struct UploadSource {
    std::FILE* file = nullptr;
    std::uint64_t sent = 0;
    const RZFtpConnection::ProgressLink* progress = nullptr;
};

// Progress gets the running total, not the block: a file of 2500 bytes reports 1024, 2048 and
// 2500. A read of 0 ends the upload and is not reported. A read error can end it early in the same
// way, which Upload notices by comparing the total with the file size.
std::size_t ReadBlock(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* source = static_cast<UploadSource*>(user);
    const std::size_t wanted = std::min(size * count, kBlockSize);
    const std::size_t read = std::fread(buffer, 1, wanted, source->file);
    source->sent += read;
    if (read > 0 && source->progress != nullptr && *source->progress)
        (*source->progress)(source->sent);
    return read;
}

// Claims the whole block as taken, since a smaller count would make libcurl stop with an error.
// Without a write function libcurl would print the data to standard output.
std::size_t DropBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Where the trace goes, and the password it must not show.
struct TraceTarget {
    const RZFtpConnection::TraceSink* sink;
    const std::string* password;
};

// The trace line without the password: the PASS command masked, and the password masked
// wherever else it stands, as in a server's reply that repeats it.
std::string Masked(std::string line, const std::string& password) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.size() >= 4 && (line.compare(0, 4, "PASS") == 0 || line.compare(0, 4, "pass") == 0))
        return "PASS " + std::string(kMask);
    // An empty search text is found at every position, so the loop below would never end.
    if (password.empty())
        return line;
    // The search goes on behind the inserted mask. With the password "*", "a*b" becomes "a****b"
    // and the new stars are not replaced again.
    for (std::size_t at = line.find(password); at != std::string::npos;
         at = line.find(password, at + kMask.size()))
        line.replace(at, password.size(), kMask);
    return line;
}

// Passes on only the control lines, sent ones with "> " and received ones with "< ". The data has
// no terminating zero, so the string is built from its size.
int OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
    if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
        return 0;
    const auto* target = static_cast<const TraceTarget*>(user);
    (*target->sink)((type == CURLINFO_HEADER_OUT ? "> " : "< ") +
                    Masked(std::string(data, size), *target->password));
    return 0;
}

} // namespace

// A line break would end an FTP command and start another, and a zero would cut the text short at
// c_str(). The length 3 is given because the set itself contains a zero.
bool IsSafeFtpName(const std::string& name) {
    return name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

RZFtpConnection::RZFtpConnection(bool statusCallback, FtpSecurity security)
    : statusCallback(statusCallback), security(security) {}

RZFtpConnection::~RZFtpConnection() = default;

std::string RZFtpConnection::FolderAddress(const std::string& name) const {
    std::string address = "ftp://" + server + "/";
    if (!name.empty()) {
        address += name;
        if (address.back() != '/')
            address += '/';
    }
    return address;
}

// With a file it uploads to the address; without one it only visits the directory and sends the
// command, if there is one.
bool RZFtpConnection::Perform(const std::string& address, std::FILE* file,
                              const ProgressLink& progress, const std::string& command) {
    lastError.clear();
    CURL* curl = static_cast<CURL*>(NewHandle());
    if (curl == nullptr) {
        lastError = Curl() != nullptr ? "no transfer handle" : kCurlMissingError;
        return false;
    }
    const CurlLibrary& curlLib = *Curl();
    // libcurl keeps only pointers to source and traceTarget, so both must live until easyPerform
    // returns.
    UploadSource source{file, 0, &progress};
    const TraceTarget traceTarget{&trace, &password};
    curl_slist* commands =
        command.empty() ? nullptr : curlLib.slistAppend(nullptr, command.c_str());
    curlLib.easySetopt(curl, CURLOPT_URL, address.c_str());
    curlLib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curlLib.easySetopt(curl, CURLOPT_USERNAME, user.c_str());
    curlLib.easySetopt(curl, CURLOPT_PASSWORD, password.c_str());
    // Plain sessions use active mode; encrypted ones passive mode, since a firewall cannot read
    // an encrypted PORT command to open the way for the server's data connection.
    if (security == FtpSecurity::Plain)
        curlLib.easySetopt(curl, CURLOPT_FTPPORT, "-");
    curlLib.easySetopt(curl, CURLOPT_WRITEFUNCTION, DropBody);
    // CURLUSESSL_ALL makes the transfer fail when the server offers no encryption, so it does not
    // go on in plain text.
    if (security == FtpSecurity::Tls)
        curlLib.easySetopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (statusCallback && trace) {
        curlLib.easySetopt(curl, CURLOPT_DEBUGFUNCTION, OnDebug);
        curlLib.easySetopt(curl, CURLOPT_DEBUGDATA, &traceTarget);
        // libcurl calls the debug function only when verbose is on.
        curlLib.easySetopt(curl, CURLOPT_VERBOSE, 1L);
    }
    if (file != nullptr) {
        curlLib.easySetopt(curl, CURLOPT_UPLOAD, 1L);
        curlLib.easySetopt(curl, CURLOPT_READFUNCTION, ReadBlock);
        curlLib.easySetopt(curl, CURLOPT_READDATA, &source);
        curlLib.easySetopt(curl, CURLOPT_TRANSFERTEXT, 0L); // image type
    } else {
        // Skips the directory listing, but libcurl still changes into the directory of the
        // address, so a missing one fails. SetDirectory and MakeDirectory rely on this.
        curlLib.easySetopt(curl, CURLOPT_NOBODY, 1L);
        curlLib.easySetopt(curl, CURLOPT_QUOTE, commands);
    }
    const CURLcode code = curlLib.easyPerform(curl);
    if (code != CURLE_OK)
        lastError = curlLib.easyStrerror(code);
    curlLib.easyCleanup(curl);
    // The handle refers to this list without copying it, so it is freed after the handle. A null
    // list is allowed.
    curlLib.slistFreeAll(commands);
    return code == CURLE_OK;
}

bool RZFtpConnection::Connect(const std::string& host, const std::string& userName,
                              const std::string& secret) {
    // Cleared first, so a failed attempt leaves no earlier session usable.
    connected = false;
    // The host becomes part of an address, where "/" would start the path and "@" would end an
    // account.
    if (host.empty() || host.find_first_of("/@ \r\n") != std::string::npos ||
        !IsSafeFtpName(userName) || !IsSafeFtpName(secret)) {
        lastError = "invalid server or account";
        return false;
    }
    server = host;
    user = userName;
    password = secret;
    folder.clear();
    connected = Perform(FolderAddress({}), nullptr, {}, {});
    return connected;
}

bool RZFtpConnection::SetDirectory(const std::string& name) {
    if (!connected || !IsSafeFtpName(name))
        return false;
    // The name counts from the root address, not from the present folder, which is replaced only
    // after the visit succeeds.
    if (!Perform(FolderAddress(name), nullptr, {}, {}))
        return false;
    folder = name;
    return true;
}

bool RZFtpConnection::MakeDirectory(const std::string& name) {
    if (!connected || name.empty() || !IsSafeFtpName(name))
        return false;
    // A directory that already exists counts as made. Otherwise the next Perform clears the error
    // this visit left.
    if (Perform(FolderAddress(name), nullptr, {}, {}))
        return true;
    return Perform(FolderAddress({}), nullptr, {}, "MKD " + name);
}

bool RZFtpConnection::Upload(const std::string& localFile, const std::string& remoteName,
                             const ProgressLink& progress) {
    if (!connected || remoteName.empty() || !IsSafeFtpName(remoteName) ||
        remoteName.find('/') != std::string::npos)
        return false;
    std::error_code error;
    // The error code form does not throw; a file without a readable size is never opened.
    const std::uintmax_t size = std::filesystem::file_size(localFile, error);
    std::FILE* file = error ? nullptr : std::fopen(localFile.c_str(), "rb");
    if (file == nullptr) {
        lastError = "cannot read " + localFile;
        return false;
    }
    std::uint64_t sent = 0;
    const ProgressLink counting = [&](std::uint64_t bytes) {
        sent = bytes;
        if (progress)
            progress(bytes);
    };
    const bool done = Perform(FolderAddress(folder) + remoteName, file, counting, {});
    std::fclose(file);
    // Success also needs every byte sent, which catches a read that ended early or a file whose
    // size changed.
    return done && sent == size;
}

bool RZFtpConnection::Delete(const std::string& remoteName) {
    if (!connected || remoteName.empty() || !IsSafeFtpName(remoteName))
        return false;
    // The command is sent from the root address, so the folder must be in the path: "games" and
    // "a.pgn" give "DELE games/a.pgn".
    const std::string path = folder.empty() ? remoteName : folder + "/" + remoteName;
    return Perform(FolderAddress({}), nullptr, {}, "DELE " + path);
}

} // namespace plat
