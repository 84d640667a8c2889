/*
 * Fills a kernel's settings from the running application's parameters.
 */
#include "app/gamewindow/gamewin/programclipboardsettings.h"

#include "app/gamewindow/window/kernelsettingsreader.h"
#include "app/shell/chessapp.h"

void ProgramClipboardSettings::ReadClipboardSettings(KernelSettings& settings) {
    // The leading :: selects the free function; without it the name finds this member.
    if (const ChessApp* app = GetChessApp())
        ::ReadClipboardSettings(app->GetClipboardParams(), app->GetTextFileParams(), settings);
}
