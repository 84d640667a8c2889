#pragma once
// MultiWatchGameKernel: the kernel of one board of the many-boards watch window. It is a watch
// kernel over a game of its own; the window makes one kernel active at a time, the one whose
// position the engines analyse. Its players text names the board in captions and chat lines:
// long (last name, first name) or short (last name without title, rating and numbers).
#include "app/playwindow/sessionwin/watchgamewin.h"

#include <string>

// The boards a many-boards window holds on a screen of the width (at least 2).
int GetMaxBoards(int screenWidth);

class MultiWatchGameKernel : public WatchGameKernel {
public:
    // The first name's characters the long players text keeps.
    static constexpr int kLongFirstName = 20;

    // A kernel of its own game on the link for the session.
    MultiWatchGameKernel(GameKernelWinLink* link, GameSession* session);
    ~MultiWatchGameKernel() override;

    // A whole game from the server names its players from the session when its header has
    // none, and the window reads the board's names again.
    bool OnSessionAction(const GameAction& action) override;

    bool IsActive() const { return active; }
    // A change detaches the kernel from the engines, stores the value and attaches it again.
    void SetActive(bool on);
    // The game's result code: the kernel's, else its header's (3 while the game runs).
    int GetResultCode() const;
    // White and black joined by "-"; an empty name is left out.
    SString GetPlayersText(bool shortForm);
    // "GM ", "IM ", "FM " and "WGM ", "WIM ", "WFM " off the front of a name of at least five
    // characters.
    static std::string StripTitle(const std::string& name);
    // The name cut at its first "(" and at its first "[" (with the blanks before), then without
    // leading and trailing digits and blanks.
    static std::string TrimName(const std::string& name);

protected:
    // A loaded game without players takes the session's.
    void GameLoaded() override;

private:
    // The players of the session's start data when the header names none; whether it named
    // them.
    bool FillHeaderFromSession();
    bool active = false;
};
