/*
 * Connects the chat windows to their dialogs by handing them function pointers, which the windows
 * call when they need a rank, the settings sheet or a name.
 */
#include "app/onlinedialogs/chatdialogs.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/online/chat/channelitemlist.h"
#include "app/onlinedialogs/csetminrankdia.h"
#include "app/onlinedialogs/ppagechatsettings.h"
#include "app/onlinewin/channelwin/chatchannelwin.h"
#include "app/onlinewin/chatwin/chesschatwin.h"

namespace {

// The new channel's name under the title, prompted "Name:".
bool AskChannelName(const SString& title, SString& name) {
    return AskForTextWithTitle(title, GetPlainMessageText(ChannelItemList::kMsgName) + SString(":"),
                               name);
}

} // namespace

void InstallChatDialogs() {
    // The runners are set on the classes and not on a window, so no chat window has to exist yet.
    ChessChatWin::SetMinRankRunner(&RunSetMinRankDialog);
    ChessChatWin::SetChatSettingsRunner(&ShowChatSettingsSheet);
    ChatChannelWin::SetTextAsker(&AskChannelName);
}
