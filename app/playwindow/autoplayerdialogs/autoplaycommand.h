#pragma once
// The play window's autoplay command: the Auto232 link on the program's device manager, the
// autoplayer's settings dialog on "AutoPlay.rzauto" in the "CompBase" folder, and the settings
// kept when the dialog is confirmed.
#include "framework/base/sstring.h"
#include "platform/window/window.h"

class PlayEngineDriver;
namespace ChessEngine64 {
class DeviceManager;
}
namespace GameDocument {
class PlayGameKernel;
}

// Runs the command for the play kernel over the owner window; true when the dialog was
// confirmed. The series is played by the product kernel's own engine when it has one loaded,
// else by the play window's engine (the driver, when given).
bool RunAutoplayCommand(plat::HWND owner, GameDocument::PlayGameKernel* kernel,
                        ChessEngine64::DeviceManager* devices, const SString& defaultTitle,
                        PlayEngineDriver* engineDriver = nullptr);
