#include "app/autoplayer/dialogs/autoplaycommand.h"

#include "app/autoplayer/auto232link.h"
#include "app/autoplayer/autoplayer.h"
#include "app/autoplayer/dialogs/cauto232dia.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/engines/devicemanager.h"
#include "app/publishing/dialogs/cpublishtournamentdia.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/system/uiservice.h"

namespace {

// Until the game loop against the outside computer is there, the confirmed settings are kept
// and the user is told so.
constexpr const char* kSettingsKept =
    "The autoplayer's settings are saved. Series against an outside computer cannot be played "
    "yet.";

} // namespace

bool RunAutoplayCommand(plat::HWND owner, GameDocument::PlayGameKernel* kernel,
                        ChessEngine64::DeviceManager* devices, const SString& defaultTitle) {
    InstallPublishingDialogs();
    const ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return false;
    Auto232Link link(kernel, devices);
    if (!link.CreateAutoplayer(chess->GetCompBaseFolder(), &RunAutoplayerDialog, defaultTitle))
        return false;
    ShowMessageBoxDialog(owner, kSettingsKept, "Autoplayer", plat::MB_ICONINFORMATION);
    return true;
}
