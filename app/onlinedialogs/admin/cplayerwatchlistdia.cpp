#include "app/onlinedialogs/admin/cplayerwatchlistdia.h"

#include "app/onlinewin/lobbywin/quarnlobbywin.h"

namespace {

CPlayerWatchListDia::Answer& WatchListAnswer() {
    static CPlayerWatchListDia::Answer answer;
    return answer;
}

} // namespace

CPlayerWatchListDia::CPlayerWatchListDia(QuarnLobbyWin& lobby) : lobby_(lobby) {
    lobby_.SetWatchListDialogOpen(true);
}

CPlayerWatchListDia::~CPlayerWatchListDia() {
    lobby_.SetWatchListDialogOpen(false);
}

void CPlayerWatchListDia::DoModal() {
    if (WatchListAnswer())
        WatchListAnswer()(*this);
}

void CPlayerWatchListDia::SetAnswer(Answer answer) {
    WatchListAnswer() = std::move(answer);
}
