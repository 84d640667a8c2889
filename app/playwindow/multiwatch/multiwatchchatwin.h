#pragma once
// MultiWatchChatWin: the chat pane of the many-boards watch window. It talks with the watchers
// of the active board, whose session its link always answers; its watchers' entry names that
// board's players, and a line from the watchers of another board of the window names the
// players of that board behind its writer.
#include "app/playwindow/sessionwin/sessionchatwin.h"

class MultiWatchGameWin;

class MultiWatchChatWin : public SessionChatWin {
public:
    MultiWatchChatWin(std::unique_ptr<SessionChatWinLink> link, MultiWatchGameWin& window,
                      Window* parent);

    // The watchers' entry becomes "Watchers: " and the players of the active board.
    void SetReceiversTitle(const SString& players);
    // The lines of every board's watchers.
    bool AcceptLine(const ClientChatData& line) override;
    // The session chat's colours; a line of a board's watchers names that board's players.
    void StyleIncoming(ClientChatData& line) override;

private:
    MultiWatchGameWin& window_;
    SString receiversTitle_;
};
