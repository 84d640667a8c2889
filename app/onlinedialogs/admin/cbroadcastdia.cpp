#include "app/onlinedialogs/admin/cbroadcastdia.h"

#include "app/online/models/startgamedata.h"
#include "app/onlinedialogs/admin/cplayerwatchlistdia.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/shell/frames/lobbyframes.h"

namespace {

CBroadcastDia::Answer& BroadcastAnswer() {
    static CBroadcastDia::Answer answer;
    return answer;
}

} // namespace

bool CBroadcastDia::DoModal() {
    return BroadcastAnswer() && BroadcastAnswer()(start_, aboveRank2_);
}

void CBroadcastDia::SetAnswer(Answer answer) {
    BroadcastAnswer() = std::move(answer);
}

void InstallLobbyDialogs() {
    NewBroadcastCmd::SetDialog([](RZStartBroadcastData& start, bool aboveRank2) {
        return CBroadcastDia(start, aboveRank2).DoModal();
    });
    QuarnLobbyWin::SetWatchListOpener(&OpenPlayerWatchList);
}
