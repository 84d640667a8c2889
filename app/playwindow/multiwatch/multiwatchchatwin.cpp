/*
 * Widens a session chat to the sessions of a whole window of boards. A session line's contextId is
 * compared with the sessions of the window's kernels: a match lets the line in and, when the line
 * is styled, gives it that board's player names. Lines without a match are left to
 * SessionChatWin's own rules. The kernels are looked up anew for each line, so no list of sessions
 * has to be kept up to date here.
 */
#include "app/playwindow/multiwatch/multiwatchchatwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/chatstreamdata.h"
#include "app/online/models/watchsession.h"
#include "app/onlinewin/chatwin/receiversdroplist.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/playwindow/multiwatch/multiwatchgamekernel.h"
#include "app/playwindow/multiwatch/multiwatchgamewin.h"

MultiWatchChatWin::MultiWatchChatWin(std::unique_ptr<SessionChatWinLink> link,
                                     MultiWatchGameWin& window, Window* parent)
    : SessionChatWin(std::move(link), parent), window_(window) {}

void MultiWatchChatWin::SetReceiversTitle(const SString& players) {
    ReceiversWinEx* chooser = GetChooser();
    if (!chooser)
        return;
    ReceiversDropList& list = chooser->GetDropList();
    // Looked up by kind, since the entry's text changes with each call; the text found is then the
    // key for the rename.
    const ReceiversItem* watchers = list.FindKind(ReceiversItem::kObservers);
    if (!watchers)
        return;
    const SString title = GetMessageText(kMsgObservers) + SString(": ") + players;
    list.RenameEntry(watchers->text, title);
    receiversTitle_ = title;
}

bool MultiWatchChatWin::AcceptLine(const ClientChatData& line) {
    if ((line.flags & kSessionLine) != 0 && line.contextId > 0)
        for (int index = 0; index < window_.GetKernelCount(); ++index)
            if (const GameSession* session = window_.SessionOfKernel(window_.GetKernel(index));
                session && session->GetId() == line.contextId)
                return true;
    return SessionChatWin::AcceptLine(line);
}

void MultiWatchChatWin::StyleIncoming(ClientChatData& line) {
    // The base styles first, so that it cannot overwrite the players' names set below.
    SessionChatWin::StyleIncoming(line);
    if ((line.flags & kSessionLine) == 0)
        return;
    for (int index = 0; index < window_.GetKernelCount(); ++index) {
        MultiWatchGameKernel* kernel = window_.GetKernel(index);
        const GameSession* session = window_.SessionOfKernel(kernel);
        if (!session || session->GetId() != line.contextId)
            continue;
        // An empty names text leaves prefixTextB as the base left it.
        if (const SString players = kernel->GetPlayersText(true); players.Len() > 0)
            line.prefixTextB = players;
        return;
    }
}
