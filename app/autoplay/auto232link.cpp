/*
 * Keeps an Autoplayer and the flags of a run over a device link. The setters record what was
 * reported and the Take methods hand such a report on once. The link is attached to the device
 * manager by OpenAsMaster and detached by EndRun or the destructor; without a manager these steps
 * are skipped.
 */
#include "app/autoplay/auto232link.h"

#include "app/autoplay/autoplayer.h"
#include "app/engines/devicemanager.h"

#include <filesystem>

Auto232Link::Auto232Link(ChessEngine64::DeviceManager* manager) : devices(manager) {}

Auto232Link::~Auto232Link() {
    if (devices != nullptr)
        devices->AttachAutoplayer(nullptr);
}

bool Auto232Link::CreateAutoplayer(const DirEntry& compBaseFolder, const SettingsDialog& dialog,
                                   const SString& defaultTitle) {
    // An existing autoplayer is kept: a second call returns false before the dialog is shown.
    if (autoplayer)
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(compBaseFolder.GetFull().GetStr(), ignored);
    std::string path = compBaseFolder.GetFull().GetStr();
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += Autoplayer::kSettingsFileName;
    autoplayer = std::make_unique<Autoplayer>(DirEntry(SString(path.c_str())), defaultTitle, true);
    // An empty dialog counts as consent; a refusal drops the new object, so a later call can try
    // again.
    if (dialog && !dialog(*autoplayer)) {
        autoplayer.reset();
        return false;
    }
    return true;
}

void Auto232Link::ResetFlags() {
    abort = ready = startTurn = false;
}

// Leaves abort as it is, so a cancel can still be read afterwards.
void Auto232Link::EndRun() {
    ready = startTurn = false;
    if (devices != nullptr)
        devices->AttachAutoplayer(nullptr);
}

void Auto232Link::OpenAsMaster() {
    ready = false;
    if (devices == nullptr)
        return;
    devices->AttachAutoplayer(this);
    devices->SendCommand(kOpenLink);
}

void Auto232Link::Cancel() {
    if (autoplayer)
        autoplayer->RequestStop();
    abort = true;
}

// Reading clears the flag: after SetReadyFlags the first call gives true, the next false, while
// ready stays set.
bool Auto232Link::TakeStartTurn() {
    const bool take = startTurn;
    startTurn = false;
    return take;
}

bool Auto232Link::TakeGameEnd() {
    const bool ended = gameEndReported;
    gameEndReported = false;
    return ended;
}

void Auto232Link::StartNewGame() {
    gameEndReported = true;
}

void Auto232Link::SetReadyFlags() {
    ready = startTurn = true;
}

void Auto232Link::SetPartnerDone() {
    abort = true;
}
