#pragma once
// A UCI engine as an Engine64: the engine program runs as a child process under a UCIDriver,
// and what the driver reads from it is turned into the info records of engine libraries and
// posted to the engine's reader on the user-interface thread, so that the rest of the program
// cannot tell the two kinds apart. The engine file (ini text) may name the executable, its
// command-line parameters, its priority and preset option values.
#include "app/engines/engine64.h"
#include "app/engines/ucidriver.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>

namespace ChessEngineUCI {

class UCIEngine64 : public ChessEngine64::Engine64 {
public:
    // Reads the engine file (may be empty), starts the program and runs the handshake; state
    // tells the outcome (the driver's status: 0 running, 2 no start or handshake, 3 no such
    // executable, 7 no objects). The driver, and any that replaces it, waits as the time-outs
    // say.
    UCIEngine64(const SString& enginePath, const SString& engineFilePath,
                const UCITimeouts& timeouts = UCITimeouts());
    // Quits the engine (bounded waits) and ends its process.
    ~UCIEngine64() override;

    bool IsUci() const override { return true; }
    // The logo of the size (1 small, 2 large, 3 medium; others none), made once: the BMP file
    // beside the engine named after it (or after the engine file's logo name) with " Small",
    // " Large" or " Medium" added, else the one without, else the engine's name drawn.
    EngineLogo GetLogo(int size) override;
    EngineLogo GetSmallLogo() override { return GetLogo(kLogoSmall); }
    EngineLogo GetLargeLogo() override { return GetLogo(kLogoLarge); }
    EngineLogo GetMediumLogo() override { return GetLogo(kLogoMedium); }
    // The engine's name drawn by the installed painter into a logo of the size's box: 100 x 55
    // small, 180 x 100 large, 135 x 75 medium; empty without a painter or when it cannot fit.
    EngineLogo DrawNameLogo(int size) const;
    void Quit() override;
    // Sends the start-up options and "isready"; then starts the worker. State 1 without a
    // driver.
    void Start(std::int32_t sizeKB, std::int32_t mode) override;
    // Restarts the engine program (only after it had been ready), without tablebase settings.
    void RecoverAfterException() override;
    int GetProcessId() const override { return driver ? driver->GetProcessId() : 0; }
    bool IsCompanion() const override { return partnerState == 2; }
    void PairAsCompanion(int processId) override;
    int GetPartnerProcessId() const override { return partnerProcessId; }
    bool IsPairMain() const override { return partnerState == 1; }
    void PairAsMain(int processId) override;

    // --- worker side: the commands become UCI lines ---
    bool HandOverRecord(const DataBuffer& record) override;
    void SendCommand(std::int32_t code) override;
    void SendResize(std::int32_t sizeKB, std::int32_t mode) override;
    void SendGameResult(std::int32_t result) override;
    void SendRandomizer(const ChessEngine64::RandomizerSettings& settings) override;
    void SendStrength(std::int32_t elo) override;

    // The driver, or null (for tests and diagnostics).
    UCIDriver* Driver() { return driver.get(); }
    // The engine file's values as read.
    const UCIEngineFile& EngineFile() const { return engineFile; }

private:
    void CreateDriver();
    // The driver's events, each posting info records to the reader.
    UCIEvents RecordEvents();
    void PostStateRecord(std::int32_t kind);
    void TakeDriverStatus() { StoreDeliveryResult(driver ? driver->GetStatus() : kDriverNone); }

    // The driver is replaced by a restart on the user-interface thread while the worker
    // thread hands it commands: the lock keeps the two apart.
    std::mutex driverLock;
    std::unique_ptr<UCIDriver> driver;
    UCIEngineFile engineFile;
    UCITimeouts timeouts;
    std::array<std::optional<EngineLogo>, 3> logos;
    std::int32_t partnerState = 0;
    std::int32_t partnerProcessId = 0;
};

} // namespace ChessEngineUCI
