#include "app/core/window/registeredmessages.h"

#include "platform/system/message.h"
#include "platform/window/clipboard.h"

const RegisteredMessages& GetRegisteredMessages() {
    static const RegisteredMessages messages = {
        plat::RegisterWindowMessage("ARDENIX_WINDOW_MSG"),
        plat::RegisterWindowMessage("ARDENIX_THREAD_MSG"),
        plat::RegisterWindowMessage("ARDENIX_COMMANDLINE"),
        plat::RegisterWindowMessage("ARDENIX_INSTANCE_TEXT"),
        plat::RegisterWindowMessage("RZLobbyReceiveSockMsg"),
        plat::RegisterWindowMessage("RZLobbySendSockMsg"),
        plat::RegisterWindowMessage("RZLobbyWait"),
        plat::RegisterWindowMessage("WM_RZAsyncSockMsg"),
        plat::RegisterWindowMessage("RzTextExchanged"),
        plat::RegisterWindowMessage("CmdPathChanged"),
        plat::RegisterWindowMessage("RZPumpedLaunch"),
        plat::RegisterWindowMessage("RZThreadTerminated"),
        plat::RegisterWindowMessage("RZThreadExecute"),
        plat::RegisterWindowMessage("RZThreadAbort"),
        plat::RegisterWindowMessage("RZThreadKill"),
        plat::RegisterClipboardFormat("RZGamesDrop"),
        plat::RegisterClipboardFormat("RZMovesDrop"),
        plat::RegisterClipboardFormat("RZLibItemDrop"),
    };
    return messages;
}
