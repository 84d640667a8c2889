/*
 * Keeps one watched game of the many-boards window and supplies its player names and result, along
 * with the number of boards for a screen width. The names may come late, so filling the header
 * from the session is tried at construction, on loading and after each session action, as long as
 * both last names are empty. When an action leads to the filling, the view is told through its
 * GameLoaded.
 */
#include "app/playwindow/multiwatch/multiwatchgamekernel.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/watchsession.h"

#include <array>
#include <cctype>

namespace {

struct BoardsOfWidth {
    int belowWidth;
    int boards;
};

// The boards by screen width: a width below the entry's bound gets its boards.
constexpr std::array<BoardsOfWidth, 6> kBoardsByWidth = {{
    {700, 4},
    {900, 6},
    {1100, 12},
    {1300, 12},
    {1700, 16},
    {20000, 16},
}};
constexpr int kBoardsOfHugeScreens = 2;
constexpr int kLeastBoards = 2;

const ClockTickSource& MultiWatchClockTicks() {
    // One static source serves every kernel; it is built at first use and lives until the program
    // ends, so the reference stays valid.
    static const SteadyClockTickSource ticks;
    return ticks;
}

bool IsBlankOrDigit(char c) {
    // The cast is needed because isdigit is undefined for negative values, which letters beyond
    // ASCII have where char is signed.
    return c == ' ' || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The name cut at the first mark, together with the blanks before it; nothing when only blanks
// precede the mark.
std::string CutAtMark(const std::string& name, char mark) {
    const std::size_t at = name.find(mark);
    if (at == std::string::npos)
        return name;
    std::size_t end = at;
    while (end > 0 && name[end - 1] == ' ')
        --end;
    return end == 0 ? name : name.substr(0, end);
}

} // namespace

int GetMaxBoards(int screenWidth) {
    int boards = kBoardsOfHugeScreens;
    // The first row whose bound exceeds the width wins, so the bounds must rise. Width 1024 passes
    // 700 and 900 and gets 12 boards from the 1100 row; 1700 is not below 1700 and gets 16 from
    // the last row; 20000 or more keeps 2.
    for (const BoardsOfWidth& entry : kBoardsByWidth)
        if (screenWidth < entry.belowWidth) {
            boards = entry.boards;
            break;
        }
    return std::max(boards, kLeastBoards);
}

MultiWatchGameKernel::MultiWatchGameKernel(GameKernelWinLink* link, GameSession* session)
    : WatchGameKernel(new RZGame(), true, link, MultiWatchClockTicks(), session,
                      std::make_unique<WindowClockTimer>()) {
    FillHeaderFromSession();
}

MultiWatchGameKernel::~MultiWatchGameKernel() = default;

bool MultiWatchGameKernel::FillHeaderFromSession() {
    GameHeader& header = GetGameHeader();
    // One last name is enough to leave the header alone, so names already there are not
    // overwritten.
    if (header.whitePlayer.GetLastName().Len() > 0 || header.blackPlayer.GetLastName().Len() > 0)
        return false;
    const WatchSession* session = GetWatchSession();
    if (!session || !session->HasStartData())
        return false;
    session->FillGameHeader(header);
    return true;
}

void MultiWatchGameKernel::GameLoaded() {
    FillHeaderFromSession();
    WatchGameKernel::GameLoaded();
}

bool MultiWatchGameKernel::OnSessionAction(const GameAction& action) {
    // The base goes first, so that whatever the action changes in the session is in place before
    // the header is filled from it.
    const bool handled = WatchGameKernel::OnSessionAction(action);
    const bool named = FillHeaderFromSession();
    if (named || action.GetKind() == GameAction::kSetGame)
        if (GameKernelWinLink* view = GetWinLink())
            view->GameLoaded();
    return handled;
}

void MultiWatchGameKernel::SetActive(bool on) {
    active = on;
}

int MultiWatchGameKernel::GetResultCode() const {
    const int own = GetResult();
    // A code from 0 up to, but not including, kNoResult is taken from the game itself; otherwise
    // the header's result stands in.
    if (own >= 0 && own < kNoResult)
        return own;
    return const_cast<MultiWatchGameKernel*>(this)->GetGameHeader().GetResult();
}

SString MultiWatchGameKernel::GetPlayersText(bool shortForm) {
    const GameHeader& header = GetGameHeader();
    std::string white;
    std::string black;
    if (shortForm) {
        // The title goes first, as StripTitle looks only at the very start: "GM Smith (2400)"
        // becomes "Smith (2400)" and then "Smith".
        white = TrimName(StripTitle(header.whitePlayer.GetLastName().GetStr()));
        black = TrimName(StripTitle(header.blackPlayer.GetLastName().GetStr()));
    } else {
        white = header.whitePlayer.GetName(kLongFirstName).GetStr();
        black = header.blackPlayer.GetName(kLongFirstName).GetStr();
    }
    if (!white.empty() && !black.empty())
        return SString((white + "-" + black).c_str());
    return SString((white + black).c_str());
}

std::string MultiWatchGameKernel::StripTitle(const std::string& name) {
    // Five characters keep the index accesses in range and leave a name after the title: "WGM X"
    // gives "X", while "GM X", with four, stays whole.
    if (name.size() < 5)
        return name;
    if (name[1] == 'M' && name[2] == ' ') {
        const std::string title = name.substr(0, 3);
        if (title == "GM " || title == "IM " || title == "FM ")
            return name.substr(3);
    }
    if (name[0] == 'W' && name[2] == 'M' && name[3] == ' ') {
        const std::string title = name.substr(0, 4);
        if (title == "WGM " || title == "WIM " || title == "WFM ")
            return name.substr(4);
    }
    return name;
}

std::string MultiWatchGameKernel::TrimName(const std::string& name) {
    std::string trimmed = CutAtMark(CutAtMark(name, '('), '[');
    std::size_t first = 0;
    while (first < trimmed.size() && IsBlankOrDigit(trimmed[first]))
        ++first;
    std::size_t last = trimmed.size();
    // Stopping at first covers a name of digits alone: "123" ends with first and last both 3 and
    // gives an empty text.
    while (last > first && IsBlankOrDigit(trimmed[last - 1]))
        --last;
    return trimmed.substr(first, last - first);
}
