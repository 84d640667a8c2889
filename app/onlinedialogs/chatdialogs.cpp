#include "app/onlinedialogs/chatdialogs.h"

#include "app/onlinedialogs/csetminrankdia.h"
#include "app/onlinedialogs/ppagechatsettings.h"
#include "app/onlinewin/chatwin/chesschatwin.h"

void InstallChatDialogs() {
    ChessChatWin::SetMinRankRunner(&RunSetMinRankDialog);
    ChessChatWin::SetChatSettingsRunner(&ShowChatSettingsSheet);
}
