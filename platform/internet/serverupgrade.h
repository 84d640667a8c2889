#pragma once
// The upgrade the server offers: the package is downloaded into the updates folder, checked
// against the SHA-256 digest of the offer, and the separate upgrade program ("Vorbelt") is
// started when the program ends, only after the user agreed. The program's side (its long
// operations, questions, message boxes, frames and end) is the host.
#include "platform/internet/httpdownloader.h"

#include <functional>
#include <string>

namespace plat {

// What the upgrade needs of the program.
class UpgradeHost {
public:
    virtual ~UpgradeHost() = default;
    // Starts a long operation with the text; false when another one runs.
    virtual bool BeginOperation(const std::string& text) = 0;
    virtual void EndOperation() = 0;
    // Reports a failure to the user.
    virtual void ShowError(const std::string& text) = 0;
    // Asks the user a yes/no question; true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // Runs the call later on the user-interface thread.
    virtual void Post(std::function<void()> call) = 0;
    // Asks every frame but the main one to close and processes what waits.
    virtual void CloseOtherFrames() = 0;
    // Starts the program (no arguments) when the application ends, and asks it to end.
    virtual void StartAtExitAndQuit(const std::string& program) = 0;
    // The program's own folder and the user's updates folder.
    virtual std::string GetProgramFolder() const = 0;
    virtual std::string GetUpdatesFolder() const = 0;
    // The edition's package file name.
    virtual std::string GetPackageName() const = 0;
    // The progress of the downloads; false cancels.
    virtual bool OnProgress(std::uint64_t received, std::uint64_t total) = 0;
};

// The names of the upgrade program in the program's folder, the newer one first.
constexpr const char* kUpgradeProgram = "Vorbelt2";
constexpr const char* kUpgradeProgramFallback = "Vorbelt";

// The updates folder followed by the edition's package file name.
std::string GetUpgradePackagePath(const UpgradeHost& host);
// The package path with "Libs" appended to its base name ("Pack.zip" -> "PackLibs.zip").
std::string GetUpgradeLibsPath(const UpgradeHost& host);

// Whether the file's SHA-256 digest is the hexadecimal text (any case).
bool FileMatchesSha256(const std::string& path, const std::string& hexDigest);

// Downloads the package (and, when secondUrl is given and nothing is there yet, the libraries),
// checks the package against sha256 and arranges StartUpgradeProgram. False, with the partial or
// unmatched package deleted and the user told, when anything failed; false at once while another
// long operation runs.
bool RunServerUpgrade(UpgradeHost& host, const std::string& packageUrl,
                      const std::string& secondUrl, const std::string& sha256,
                      const RZInternetSession& session = RZInternetSession());

// Asks the user, then closes the other frames and lets the upgrade program start when the
// program ends. False when the user declined or the program or the package is missing.
bool StartUpgradeProgram(UpgradeHost& host);

} // namespace plat
