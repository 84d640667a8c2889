// The tournament assistant's running of a started tournament: rounds and game starts with their
// clocks, forfeits and byes, attendance, late entries and withdrawals, standings for the room
// and the text files, the room text with the cross table, and the announcements to the server.
#include "app/chess/chess960position.h"
#include "app/chess/gamebody.h"
#include "app/core/data/databuffer.h"
#include "app/core/data/rzstream.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"

#include <string>

namespace {

constexpr std::int16_t kRoundsNormal = RZChatStreamData::kNormalWeight;
constexpr std::int16_t kRoundsBold = RZChatStreamData::kBoldWeight;
// Pumping waits of a round start: after the announcement and after each board.
constexpr std::uint32_t kRoundAnnouncementWait = 1000;
constexpr std::uint32_t kBoardWait = 100;
// The player-state bit of a player who cannot play now.
constexpr std::uint32_t kUnavailableState = 0x1;
// Member ranks whose absence the director is told of, and the states of players he is told
// of in a room of the rating rule.
constexpr std::int32_t kLowestReportedRank = 5;
constexpr std::int32_t kHighestReportedRank = 8;
constexpr std::uint32_t kReportedStates = 0x1000 | 0x800;
// The room category of Chess960.
constexpr std::uint32_t kChess960Category = 2;
// A drawn start number is kept in the round record raised by one, so that 0 or less can mean that
// none has been drawn yet.
constexpr std::uint32_t kChess960Positions = 960;
// Start data flags beside the rated bit.
constexpr std::uint32_t kTournamentStartFlags = 0x2 | 0x80;

SString RoundsText(const char* text) {
    return SString(text);
}

SString RoundsNumber(std::int32_t value) {
    return SString(std::to_string(value).c_str());
}

// The divisor of the time cut: the stored draws, or 1 when they are 0 or less.
std::int32_t DrawsPerCut(std::int32_t stored) {
    // GetGameClock and MatchesTournamentClock both divide by this value, so the clock sent and the
    // clock recognised later use the same divisor and a stored 0 cannot cause a division by zero.
    return stored > 0 ? stored : 1;
}

} // namespace

// Starts the boards one after the other, in board order, with messages pumped in between. The
// round is an index from 0.
void HostingAssistant::StartRound(std::int32_t round, bool replan) {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    // Undoing comes before the loop reads the pairing count, so the boards started are those of
    // the round as UndoRound leaves it.
    if (replan)
        tournament->UndoRound(round);
    // The counterpart of the status sent in ReportTournamentEnd, which shows the director free
    // again.
    manager.SendOwnStatus();
    SendRoomLine(RoundsText("Started round ") + tournament->GetRoundLabel(round), kRoundsBold);
    WaitPumpingMessages(kRoundAnnouncementWait, false);
    // The waits let messages and commands run: the tournament is looked up again each board.
    for (std::int32_t board = 0; GetTournament() && board < GetTournament()->GetPairingCount(round);
         ++board) {
        // The pointer fetched at the top may be stale after a wait, so the board is passed by its
        // numbers and StartTournamentGame fetches the tournament itself. A board without a pairing
        // is passed over there.
        StartTournamentGame(round, board);
        WaitPumpingMessages(kBoardWait, false);
    }
}

// Settles one board: two present players get a game from the server, one present player wins by
// forfeit, and a board with one real player may be scored as a bye. When both players are absent
// the pairing stays unplayed.
void HostingAssistant::StartTournamentGame(std::int32_t round, std::int32_t board) {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    // The lookup gives a const pointer, but the result and the forfeit mark are written straight
    // into the tournament's own pairing, hence the cast.
    TournamentPairing* pairing =
        const_cast<TournamentPairing*>(tournament->GetLatestPairing(round, board));
    if (!pairing)
        return;
    // Cleared before anything is decided, so a board started again drops its former result, and
    // the branches below that score nothing leave it as not played.
    pairing->result = kNotPlayed;
    pairing->forfeit = 0;
    const std::int32_t count = tournament->playerCount;
    // A pairing names its players by index, and an index from playerCount on is no real player.
    // With 7 players, 0 to 6 are real and 7 is an empty seat.
    const bool whiteReal = pairing->white < count;
    const bool blackReal = pairing->black < count;
    const SString white = tournament->GetPlayerName(pairing->white);
    const SString black = tournament->GetPlayerName(pairing->black);
    if (whiteReal || blackReal)
        AnnounceBoard(board + 1, white, black, 0);
    // Both seats must be real before presence is asked, because IsPlayerPresent answers true for
    // an index past the list and an empty seat would otherwise get a game.
    if (whiteReal && blackReal) {
        const bool whitePresent = IsPlayerPresent(pairing->white);
        const bool blackPresent = IsPlayerPresent(pairing->black);
        PlayerCollector& players = tournament->GetPlayers();
        // The fresh presence is stored as well as used, since ReportMissingPlayers later reads the
        // stored value and does not look into the room itself.
        players.SetPresent(pairing->white, whitePresent);
        players.SetPresent(pairing->black, blackPresent);
        if (whitePresent && blackPresent) {
            // The request goes to the server under the director's id. The pairing keeps kNotPlayed
            // here, as no result is known when the game is asked for.
            SocketsMessage start = MakeStartData(round, board, *pairing).ToMessage();
            start.userId = manager.GetOwnId();
            start.value = Duelhall::kServerId;
            manager.Send(start, 0);
        } else if (whitePresent) {
            ReportOpponentGone(white, black);
            ScoreForfeit(*pairing, true);
        } else if (blackPresent) {
            ReportOpponentGone(black, white);
            ScoreForfeit(*pairing, false);
        }
        // Also reached when both are absent, so that the row shows the cleared result.
        RefreshManagerItem(board);
        return;
    }
    // In these two kinds the real player wins against the empty seat. In other kinds such a
    // pairing stays not played.
    const bool byeWins = tournament->kind == KindSwiss || tournament->kind == KindKnockout;
    // Exactly one seat is real here, because the case of two has returned above. So whiteReal
    // alone names the winner: if it is false, the real player has Black.
    if (byeWins && (whiteReal || blackReal))
        ScoreForfeit(*pairing, whiteReal);
    RefreshManagerItem(board);
}

void HostingAssistant::RefreshManagerItem(std::int32_t board) {
    // Without an open manager window there is nothing to draw, and the pairing's state is kept in
    // the tournament all the same.
    if (HostedEventWindow* window = GetWindow(EventWindow::Manager))
        window->RefreshItem(board);
}

void HostingAssistant::ScoreForfeit(TournamentPairing& pairing, bool whiteWins) {
    // The result is an ordinary win; the forfeit mark beside it is what tells it from a win on the
    // board. Both are set together here and cleared together in StartTournamentGame.
    pairing.result = whiteWins ? kWhiteWon : kBlackWon;
    pairing.forfeit = 1;
}

// Needs a current tournament, which it uses without asking; StartTournamentGame has checked that.
// It may also write to the round record, when a Chess960 start position has to be drawn.
RZStartTournamentGameData HostingAssistant::MakeStartData(std::int32_t round, std::int32_t board,
                                                          const TournamentPairing& pairing) {
    ServerTournament& tournament = *GetTournament();
    TournamentRound* record = tournament.GetRound(round);
    RZStartTournamentGameData start;
    start.firstPlayerName = tournament.GetPlayerName(pairing.white);
    start.secondPlayerName = tournament.GetPlayerName(pairing.black);
    start.eventTitle = tournament.title;
    // The caller's round counts from 0 and the number sent counts from 1: without a record, index
    // 2 becomes round 3.
    const std::int32_t roundNumber = record ? record->roundNumber : round + 1;
    start.round = static_cast<std::int16_t>(roundNumber);
    const PairingMatchScore score = tournament.GetMatchScore(round, board);
    // In a match the board field carries the number of the next game between the two: after two
    // wins, one loss and one draw it is 2 + 1 + 1 + 1 = 5. Otherwise it carries the round record's
    // game number, or 0 without a record.
    if (tournament.IsMatchKind())
        start.board =
            static_cast<std::int16_t>(score.FirstWins() + score.SecondWins() + score.Draws() + 1);
    else
        start.board = static_cast<std::int16_t>(record ? record->gameNumber : 0);
    if (record && manager.GetRoomCategoryFlag() == kChess960Category) {
        // Drawn for the first board that needs it and kept in the record, so the later boards of
        // the round start from the same position.
        if (record->startPosition <= 0)
            record->startPosition =
                static_cast<std::int32_t>(
                    RandomGenerator::GetGlobal()->GetRandom(kChess960Positions)) +
                1;
        Chess960Position position;
        // Takes back the one added for storage: a stored 1 is start number 0, and a stored 960 is
        // 959.
        position.SetStartNumber(record->startPosition - 1);
        start.SetGame(GameBody(position, std::span<const Move>()));
    }
    // Takes the number counted from 1, not the index, because GetGameClock compares it with 1 to
    // find the first round.
    start.clock = GetGameClock(roundNumber, score);
    start.flags |= (tournament.rated != 0 ? RZSessionData::kRated : 0) | kTournamentStartFlags;
    start.spareShort = static_cast<std::int16_t>(tournament.GetKindCode());
    return start;
}

ClockParams HostingAssistant::GetGameClock(std::int32_t roundNumber,
                                           const PairingMatchScore& score) const {
    const ServerTournament& tournament = *GetTournament();
    // A copy, so cuts and additions hold for this game alone and the next one is again worked out
    // from the tournament's full clock.
    ClockParams clock = tournament.clock;
    if (tournament.IsMatchKind() &&
        (tournament.timeCut != 0 || tournament.matchRule == MatchWithDecider)) {
        // The cut grows in whole steps by integer division. With 60 minutes, a cut of 10 minutes
        // for every 2 draws and 5 draws so far, 5 / 2 = 2 steps take off 20 minutes and leave 40.
        if (tournament.timeCut != 0 && score.Draws() >= tournament.drawsPerTimeCut) {
            const std::int32_t reduction = score.Draws() / DrawsPerCut(tournament.drawsPerTimeCut) *
                                           tournament.minutesPerTimeCut;
            // A cut that would use up all the minutes leaves one: with 60 minutes, a reduction of
            // 60 or more gives 1, never 0 or a negative time.
            clock.minutes = reduction < clock.minutes ? clock.minutes - reduction : 1;
        }
        if (tournament.matchRule == MatchWithDecider) {
            const std::int32_t games =
                roundNumber == 1 ? tournament.firstRoundGames : tournament.laterRoundGames;
            // The games already decided or drawn are counted, so the rule applies from the first
            // game beyond the planned number. With 2 planned games and a score of one win each, 1
            // + 1 + 0 reaches 2 and the next game is a deciding one.
            if (score.FirstWins() + score.SecondWins() + score.Draws() >= games) {
                clock.incrementSeconds = 0;
                clock.oddsMinutes =
                    static_cast<std::int16_t>(clock.oddsMinutes + tournament.deciderAddition);
            }
        }
    }
    // Taking away the increment can leave no time at all: a clock of 0 minutes and 3 seconds
    // becomes 0 and 0 in a deciding game, and gets one minute here.
    if (clock.minutes == 0 && clock.incrementSeconds == 0)
        clock.minutes = 1;
    return clock;
}

bool HostingAssistant::IsInRoomAndAvailable(const SString& name) const {
    const PlayerItem* player = manager.FindPlayerByName(name);
    // A player who has left the room and one who is there but cannot play count alike.
    return player && (player->GetState() & kUnavailableState) == 0;
}

bool HostingAssistant::IsPlayerPresent(std::int32_t index) const {
    const ServerTournament* tournament = GetTournament();
    // An index past the list is an empty seat, which can never be missing. Without a tournament
    // nobody is reported missing either.
    if (!tournament || index >= tournament->GetPlayers().GetCount())
        return true;
    return IsInRoomAndAvailable(tournament->GetPlayers().GetName(index));
}

void HostingAssistant::RefreshPresence() {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    PlayerCollector& players = tournament->GetPlayers();
    // Overwrites the stored presence of every player with what the room shows now. Code that reads
    // the stored value sees the state of the last refresh, not of the moment.
    for (std::int32_t i = 0; i < players.GetCount(); ++i)
        players.SetPresent(i, IsInRoomAndAvailable(players.GetName(i)));
}

void HostingAssistant::CheckAttendance() {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    // Must run before the loop, which judges the players by their stored state.
    RefreshPresence();
    PlayerCollector& players = tournament->GetPlayers();
    bool missing = false;
    for (std::int32_t i = 0; i < players.GetCount(); ++i)
        if (!players.TakesPart(i)) {
            ShowLine(RoundsText("Player gone: ") + players.GetName(i), kNoticeColour,
                     kRoundsNormal);
            missing = true;
        }
    // The good news is shown only when no name was listed, which includes an empty player list.
    if (!missing)
        ShowLine(RoundsText("All players present"), kNoticeColour, kRoundsNormal);
}

// Tells the director of selected absent players only, unlike CheckAttendance. It relies on the
// presence stored earlier and does not refresh it.
void HostingAssistant::ReportMissingPlayers() {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    const PlayerCollector& players = tournament->GetPlayers();
    const bool ratingRoom = (manager.GetCurrentRoom().flags & kRoomCategoryFlag) != 0;
    for (std::int32_t i = 0; i < players.GetCount(); ++i) {
        const PlayerEntry* entry = players.GetEntry(i);
        if (!entry || !players.IsActive(i) || entry->present != 0)
            continue;
        const std::int32_t rank = entry->rank.code;
        // Null when the player has left the room. His state is then unknown, so only his rank,
        // which comes from the tournament's own entry, can get him reported.
        const PlayerItem* player = manager.FindPlayerByName(entry->name);
        const bool reportedRank = rank >= kLowestReportedRank && rank <= kHighestReportedRank;
        // Ranks 5 to 8 are reported in any room. Other ranks need a rating room, a player still in
        // the room's list and at least one of the two state bits.
        if (reportedRank || (ratingRoom && player && (player->GetState() & kReportedStates) != 0))
            ShowLine(RoundsText("Player gone: ") + entry->name, kNoticeColour, kRoundsNormal);
    }
}

// Returns true on every path, also when nobody was added, so the result does not tell the caller
// whether the player is in.
bool HostingAssistant::AddPlayerByName(const SString& name) {
    if (IsWindowOpen(EventWindow::PlayerCollect)) {
        // While the collection window is open it takes the request, and the tournament's player
        // list is left alone here.
        GetWindow(EventWindow::PlayerCollect)->TakeJoinRequest(name);
        return true;
    }
    ServerTournament* tournament = GetTournament();
    if (!tournament || !IsSwissRunning())
        return true;
    const PlayerItem* player = manager.FindPlayerByName(name);
    // The rating is the one that fits the tournament's kind of game. A player who is not in the
    // room enters with 0.
    const std::int32_t rating =
        player ? player->data.ratings.GetForGameFlags(tournament->GetGameFlags()) : 0;
    PlayerCollector& players = tournament->GetPlayers();
    const std::int32_t index = players.AddByRating(name, rating);
    // A negative index means that no entry was made, so there is nothing to fill in, to save or to
    // announce.
    if (index < 0)
        return true;
    if (player && tournament->category == EventCategoryRoom)
        players.SetAddition(index, player->text);
    if (player)
        players.SetCountry(index, player->data.GetGeoPosition().nation & 0xFF);
    // Pairings refer to players by index, so the tournament has to learn which index the new entry
    // took. This comes before the save timer is started, so the change belongs to what is saved.
    tournament->InsertPlayerIndex(index);
    tournament->StartSaveTimer();
    NotifyEntry(name, true);
    return true;
}

bool HostingAssistant::WithdrawPlayerByName(const SString& name) {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return false;
    // The player is withdrawn by name and told that he is out. The true returned afterwards says
    // only that there was a tournament.
    tournament->GetPlayers().Withdraw(name);
    NotifyEntry(name, false);
    return true;
}

void HostingAssistant::ListRegistrations() {
    if (!event)
        return;
    const PlayerCollector& players = event->GetPlayers();
    SendRoomLine(event->title, kRoundsBold);
    if (const PlayerItemList* room = manager.GetPlayerList()) {
        // The loop walks a copy, so the sequence stays fixed while a notice is sent for each
        // player, whatever happens to the lobby's own list.
        const PlayerItemList copy(*room);
        for (std::int32_t i = 0; i < copy.GetCount(); ++i)
            if (const PlayerItem* player = copy[i])
                if (player->userId != manager.GetOwnId())
                    NotifyRegistration(player->GetNameRef(),
                                       players.Find(player->GetNameRef()) >= 0);
    }
    for (std::int32_t i = 0; i < players.GetCount(); ++i) {
        // Numbered from 1, with the rating only when one is known: "3. Name (1850)", or "3. Name"
        // for a rating of 0.
        SString line = RoundsNumber(i + 1) + RoundsText(". ") + players.GetName(i);
        if (players.GetRating(i) != 0)
            line += RoundsText(" (") + RoundsNumber(players.GetRating(i)) + RoundsText(")");
        ShowLine(line, kNoticeColour, kRoundsNormal);
    }
}

// Sends the standings to the room line by line and stores them, with the previous round's team
// results if there are any, beside the tournament file.
void HostingAssistant::PublishStandings() {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    SendRoomLine(tournament->title, kRoundsBold);
    const std::int32_t r = tournament->currentRound;
    const TournamentRound* current = tournament->GetRound(r);
    SString heading;
    if (tournament->kind == KindKnockout) {
        const std::int32_t last = static_cast<std::int32_t>(tournament->GetRounds().size()) - 1;
        // A winner is named only when no round is to come and the last one is finished. With no
        // rounds at all, last is -1 and the test stops before asking for that round.
        const bool decided =
            !tournament->HasMoreRounds() && last >= 0 && tournament->IsRoundFinished(last);
        heading = RoundsText(decided ? "The winner is:" : "Remaining players:");
    } else {
        // The current round's index equals the number of rounds before it. At index 2 the heading
        // says 2 rounds, or 3 once that round has started and has a result.
        const std::int32_t played =
            r + (current && current->started != 0 && current->HasResult() ? 1 : 0);
        heading = RoundsText("Standing after ") + RoundsNumber(played) + RoundsText(" rounds:");
    }
    SendRoomLine(heading, kRoundsNormal);
    const SString standings = tournament->GetStandingsText();
    std::string rest = standings.GetStr();
    // Each line goes as its own chat line, without its line end. "A\r\nB\n" gives "A" and "B"; the
    // final line break adds no empty line, but a blank line in the middle is sent.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        SendRoomLine(SString(line.c_str()), kRoundsNormal);
        rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    }
    if (standings.Len() > 0)
        WriteBesideTournament(RoundsText(" (T") + RoundsNumber(r) + RoundsText(")"), standings);
    // The team text is that of the round before the current one, and its file carries that round's
    // number counted from 1: at current index 3, the text of index 2 goes to "(R3)".
    const SString teamRound = tournament->GetTeamRoundText(r - 1);
    if (teamRound.Len() > 0)
        WriteBesideTournament(RoundsText(" (R") + RoundsNumber(r) + RoundsText(")"), teamRound);
}

void HostingAssistant::WriteBesideTournament(const SString& suffix, const SString& text) {
    // A copy, because LastTournamentFile gives a reference to the remembered path, and changing
    // that would redirect the tournament file itself. For a base of "Open" and the suffix " (T3)"
    // the name becomes "Open (T3).txt".
    DirEntry file = LastTournamentFile();
    file.ChangeBase(file.GetBase() + suffix);
    file.ChangeExtension(RoundsText("txt"));
    RZFileStream stream;
    bool written = stream.Open(file.GetFull(), RZFileStream::ModeCreate) == 0;
    if (written) {
        stream.AppendText(text, false);
        // Opening may succeed and writing still fail, so the stream is asked again before it is
        // closed.
        written = stream.IsOk();
    }
    stream.Close();
    // Standings can be published many times, and the flag keeps a folder that cannot be written
    // from producing the same line each time.
    if (!written && !standingsFailureTold) {
        standingsFailureTold = true;
        ShowLine(RoundsText("Cannot write ") + file.GetFull(), kGoneColour, kRoundsBold);
    }
}

void HostingAssistant::UpdateRoomText() {
    ServerTournament* tournament = GetTournament();
    if (!tournament)
        return;
    const SString table = tournament->GetCrossTableHtml();
    const std::int32_t length = static_cast<std::int32_t>(table.Len());
    // A table of 14999 characters goes as the single room text. From 15000 on the event page goes
    // first with the table as second part, and from 160000 on a short note takes the table's
    // place.
    if (length < kTwoPartRoomText) {
        link->SendRoomText(table);
        return;
    }
    const SString second = length >= kTooBigRoomText ? RoundsText("Table too big<br>\r\n") : table;
    link->SendRoomTexts(tournament->GetEventPageHtml(length), second);
}

void HostingAssistant::ReportTournamentEnd() {
    ServerTournament* tournament = GetTournament();
    if (!tournament || tournament->endReported != 0)
        return;
    // Set before anything is sent, so a second call finds the end already reported and the server
    // gets the message once.
    tournament->endReported = 1;
    SocketsMessage message(RoutedType::TournamentEnd, manager.GetOwnId(), Duelhall::kServerId);
    DataBuffer& payload = message.GetStream();
    // The payload is read back by position, so the order of name, player count and game count is
    // part of the message format.
    payload.WriteString(OwnName());
    payload.WriteInt(tournament->GetPlayers().GetCount());
    payload.WriteInt(tournament->GetGameCount());
    manager.Send(message, 0);
    AnnounceEventClosed();
    // The director is no longer in a running tournament: every list shows him free again.
    manager.SendOwnStatus();
}

void HostingAssistant::PublishTournamentRecord() {
    ServerTournament* tournament = GetTournament();
    // The record is sent only for a director whose rank is above 8.
    if (!tournament || !IsHostingTournament() || OwnRank() <= kHighestReportedRank)
        return;
    SocketsMessage message(RoutedType::TournamentRecord, manager.GetOwnId(), Duelhall::kServerId);
    DataBuffer& payload = message.GetStream();
    payload.WriteString(OwnName());
    payload.WriteString(tournament->title);
    // The tournament is written into a buffer of its own and then added as one block behind the
    // name and title.
    DataBuffer record(ServerTournament::kRecordRoom);
    tournament->Write(record);
    payload.WriteBuffer(record);
    manager.Send(message, 0);
}

// Decides by the flag and the clock whether a game of the server's list can belong to this
// tournament. It has to accept the altered clocks that GetGameClock makes as well as the plain
// one.
bool HostingAssistant::MatchesTournamentClock(const ClientGameItem& game) const {
    const ServerTournament* tournament = GetTournament();
    if (!tournament || (game.gameFlags & RZSessionData::kTournament) == 0)
        return false;
    const ClockParams& own = tournament->clock;
    if (game.clock.minutes == own.minutes && game.clock.incrementSeconds == own.incrementSeconds &&
        game.clock.oddsMinutes == own.oddsMinutes)
        return true;
    if (tournament->kind != KindKnockout)
        return false;
    // A deciding game keeps the minutes, has no increment and carries the addition in its odds
    // minutes. Under this rule the time cut is not considered.
    if (tournament->matchRule == MatchWithDecider)
        return game.clock.minutes == own.minutes && game.clock.incrementSeconds == 0 &&
               game.clock.oddsMinutes == own.oddsMinutes + tournament->deciderAddition;
    if (tournament->timeCut == 0)
        return false;
    // In 64 bits: the game list's minutes are the server's, the tournament's its record's.
    const std::int64_t cut = std::int64_t{own.minutes} - game.clock.minutes;
    // The draws of the match are not in the game's data, so the game's number serves as the upper
    // limit. With 60 minutes and 10 off for every 2 draws, game 5 may be cut by up to 5 / 2 * 10 =
    // 20, so 40 minutes match and 30 do not.
    const std::int32_t games = game.subNumber;
    return cut >= 1 &&
           cut <=
               games / DrawsPerCut(tournament->drawsPerTimeCut) * tournament->minutesPerTimeCut &&
           games >= tournament->drawsPerTimeCut &&
           game.clock.incrementSeconds == own.incrementSeconds &&
           game.clock.oddsMinutes == own.oddsMinutes;
}

int HostingAssistant::OnGameResult(const ClientGameItem& game, std::int32_t result) {
    HostedEventWindow* window = GetWindow(EventWindow::Manager);
    // Without the manager window, or with a clock that does not fit, the result is dropped here.
    // The return value is 0 either way.
    if (window && MatchesTournamentClock(game))
        window->OnGameResult(game.name, game.secondName, result, game.roundNumber, game.subNumber);
    return 0;
}

// The parameter hides the member of the same name: in this method event is the code from the
// server, not the hosted event.
int HostingAssistant::OnGameEvent(const ClientGameItem& game, std::int32_t event) {
    if (event == kGameBeganEvent) {
        HostedEventWindow* window = GetWindow(EventWindow::Manager);
        if (window && MatchesTournamentClock(game))
            window->OnGameStarted(game.name, game.secondName);
        return 0;
    }
    // Codes 0 to 259 are results and count as handled, so 0 comes back. A code such as 260 is
    // handed back unchanged for the caller to deal with.
    if (event >= 0 && event < kFirstNonResultEvent)
        return OnGameResult(game, event);
    return event;
}
