#pragma once
// PlayServerChatWin: the chat pane of a played server game. Beside the session chat's
// receivers it offers the opponent, who is its first choice: a line to nobody in particular
// goes to the opponent. Lines to the observers carry the session's id and the kind that tells
// the server whether the opponent reads them too.
#include "app/playwindow/sessionwin/sessionchatwin.h"

#include <cstdint>
#include <memory>

class PlayGameSession;

class PlayServerChatWin : public SessionChatWin {
public:
    // The receiver kinds of the flags of a line: to the observers, to the opponent.
    static constexpr std::uint32_t kReceiverBits = 0x0003E000;
    static constexpr std::uint32_t kToObservers = 0x20000;
    static constexpr std::uint32_t kToOpponent = 0x4000;

    PlayServerChatWin(std::unique_ptr<SessionChatWinLink> link, Window* parent);

    // The opponent (the current choice), the observers, the observers with the opponent.
    void FillReceivers() override;
    // The window's next game may have another opponent: he replaces the one before as the
    // chooser's person and the current receiver.
    void NameOpponent();
    // The chosen receivers, and the opponent when none remains.
    void ResolveReceivers();
    // A line's receiver bits say to the observers or to the opponent; it carries the session id.
    void StampRecord(ClientChatData& line, bool toObservers);

    // Keys that reach the pane itself: a blank is taken, so that it moves nothing on the board
    // behind; "%" closes the emoticon bar; every other key goes the chat's way.
    bool KeyInput(const KeyEvent& event) override;

    void ValidateRecipients() override;
    // The opponent by the name his game's record gives him; others as the lobby names them.
    SString GetPlayerName(std::int32_t id) override;
    void PrepareObserverLine(ClientChatData& line, bool withPlayers) override;

private:
    PlayGameSession* GetPlaySession() const;
    std::int32_t GetOpponentId() const;
};
