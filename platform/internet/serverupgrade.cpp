/*
 * Downloads an upgrade package and, if offered, a second archive, compares the package with a
 * digest and hands over to a separate program. RunServerUpgrade keeps both downloads between
 * BeginOperation and EndOperation and, once the digest matches, posts StartUpgradeProgram. That
 * step looks for the program and the package, asks the user and only then closes the frames and
 * arranges the start. The posted call holds the host by reference, so the host must outlive it.
 */
#include "platform/internet/serverupgrade.h"

#include <QCryptographicHash>
#include <QFile>

#include <cctype>
#include <filesystem>

namespace plat {

namespace {

constexpr const char* kOperationText = "Upgrade";
constexpr const char* kDownloadFailedText = "The upgrade could not be downloaded";
constexpr const char* kChecksumFailed =
    "The downloaded upgrade does not match the server's checksum and was deleted";
constexpr const char* kMissing = "is missing; the upgrade cannot be installed";
constexpr const char* kQuestion =
    "An upgrade of the program was downloaded. Close the program and install it now?";

// The ok flag tells an unreadable file from a real digest. addData reads the device piece by piece
// to its end, so the package is not loaded whole.
std::string Sha256Hex(const std::string& path, bool& ok) {
    ok = false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    ok = true;
    return hash.result().toHex().toStdString();
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string GetUpgradePackagePath(const UpgradeHost& host) {
    return (std::filesystem::path(host.GetUpdatesFolder()) / host.GetPackageName()).string();
}

std::string GetUpgradeLibsPath(const UpgradeHost& host) {
    const std::filesystem::path package(GetUpgradePackagePath(host));
    return (package.parent_path() /
            (package.stem().string() + "Libs" + package.extension().string()))
        .string();
}

bool FileMatchesSha256(const std::string& path, const std::string& hexDigest) {
    bool ok = false;
    const std::string digest = Sha256Hex(path, ok);
    // A SHA-256 digest is 32 bytes, hence 64 digits. toHex writes lower case, so only the expected
    // text needs lowering.
    return ok && digest.size() == 64 && digest == Lower(hexDigest);
}

bool RunServerUpgrade(UpgradeHost& host, const std::string& packageUrl,
                      const std::string& secondUrl, const std::string& sha256,
                      const RZInternetSession& session) {
    // Returns without EndOperation, since the operation that is running belongs to someone else.
    if (!host.BeginOperation(kOperationText))
        return false;
    const std::string package = GetUpgradePackagePath(host);
    const std::string libs = GetUpgradeLibsPath(host);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(package).parent_path(), ignored);
    const DownloadProgress progress = [&host](std::uint64_t received, std::uint64_t total) {
        return host.OnProgress(received, total);
    };
    long status = 0;
    // The second download overwrites result and status, so the error below reports whichever
    // download ran last.
    int result = DownloadFile(package, packageUrl, status, progress, session);
    if (result == kDownloadDone && !secondUrl.empty() && !std::filesystem::exists(libs))
        result = DownloadFile(libs, secondUrl, status, progress, session);
    // Ends the operation on success and failure alike, and before a message box can open.
    host.EndOperation();
    if (result != kDownloadDone) {
        host.ShowError(std::string(kDownloadFailedText) + ": " + std::to_string(status));
        // The package goes even when only the second download failed.
        std::filesystem::remove(package, ignored);
        return false;
    }
    if (!FileMatchesSha256(package, sha256)) {
        host.ShowError(kChecksumFailed);
        std::filesystem::remove(package, ignored);
        return false;
    }
    // True means downloaded and matched; the user can still decline when the posted call runs.
    host.Post([&host] { StartUpgradeProgram(host); });
    return true;
}

bool StartUpgradeProgram(UpgradeHost& host) {
    const std::filesystem::path folder(host.GetProgramFolder());
    std::filesystem::path program = folder / kUpgradeProgram;
    if (!std::filesystem::exists(program))
        program = folder / kUpgradeProgramFallback;
    const std::string package = GetUpgradePackagePath(host);
    if (!std::filesystem::exists(program)) {
        // Names the fallback, because program has already been switched to it when the newer one
        // is absent.
        host.ShowError(std::string(kUpgradeProgramFallback) + " " + kMissing);
        return false;
    }
    if (!std::filesystem::exists(package)) {
        host.ShowError(std::filesystem::path(package).filename().string() + " " + kMissing);
        return false;
    }
    // Asked last, so a Yes is not followed by a message about a missing file; a No leaves the
    // package in place.
    if (!host.AskYesNo(kQuestion))
        return false;
    host.CloseOtherFrames();
    host.StartAtExitAndQuit(program.string());
    return true;
}

} // namespace plat
