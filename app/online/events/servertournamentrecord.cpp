// The tournament record of a server tournament, its file, and the storing of finished games.
#include "app/online/events/servertournament.h"

#include "app/core/data/databuffer.h"
#include "app/core/data/rzstream.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/playercollector.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Colour and weight of the lobby line of a game that could not be stored.
constexpr std::int16_t kStoreErrorColour = 12;
constexpr std::int16_t kStoreErrorWeight = 700;

// The path with " (i)" behind its base name, in the same folder and with the same extension.
SString NumberedRecordPath(const SString& path, int i) {
    // The name is split at the last dot, but only when that dot comes after the last slash. So
    // "a/cup.dat" with 2 gives "a/cup (2).dat", while "my.dir/cup" with 1 gives "my.dir/cup (1)"
    // instead of breaking the folder name.
    const std::string text(path.GetStr(), path.Len());
    const std::size_t slash = text.find_last_of('/');
    const std::size_t dot = text.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string base = hasExtension ? text.substr(0, dot) : text;
    const std::string extension = hasExtension ? text.substr(dot) : std::string();
    const std::string numbered = base + " (" + std::to_string(i) + ")" + extension;
    return SString(numbered.c_str(), 0, static_cast<unsigned>(numbered.size()), true);
}

} // namespace

// The fields carry no tags, so their order and widths are the format: a change here needs the same
// change in ReadSettings. closed and endReported are not stored.
void ServerTournament::Write(DataBuffer& buffer) const {
    WriteBase(buffer);
    buffer.WriteInt(firstRoundGames);
    buffer.WriteInt(laterRoundGames);
    buffer.WriteInt(matchRule);
    buffer.WriteInt(roundCount);
    buffer.WriteInt(playerCount);
    buffer.WriteInt(currentRound);
    buffer.WriteInt(kind);
    buffer.WriteInt(deciderAddition);
    buffer.WriteInt(secondsBeforeNextGame);
    buffer.WriteInt(drawsPerTimeCut);
    buffer.WriteInt(minutesPerTimeCut);
    buffer.WriteByte(timeCut);
    buffer.WriteByte(rated);
    buffer.WriteByte(doubleRound);
    buffer.WriteByte(matchSeries);
    buffer.WriteByte(started);
    buffer.WriteByte(seedByRating);
    buffer.BeginBlock();
    buffer.WriteByte(teams);
    buffer.WriteInt(boardsPerMatch);
    buffer.EndBlock();
    // No count is written ahead of the rounds; ReadRounds takes the number to read from roundCount
    // in the settings.
    for (const TournamentRound& round : rounds)
        round.Write(buffer);
}

// Members are overwritten before the values are checked, so a false result leaves this object half
// changed. ReadRecord therefore calls it on a temporary tournament. A negative round count passes
// here and is raised later by ReadRounds.
bool ServerTournament::ReadSettings(DataBuffer& buffer) {
    rounds.clear();
    if (!ReadBase(buffer))
        return false;
    firstRoundGames = buffer.ReadInt();
    laterRoundGames = buffer.ReadInt();
    matchRule = buffer.ReadInt();
    roundCount = buffer.ReadInt();
    playerCount = buffer.ReadInt();
    currentRound = buffer.ReadInt();
    kind = buffer.ReadInt();
    deciderAddition = buffer.ReadInt();
    secondsBeforeNextGame = buffer.ReadInt();
    drawsPerTimeCut = buffer.ReadInt();
    minutesPerTimeCut = buffer.ReadInt();
    timeCut = buffer.ReadByte();
    rated = buffer.ReadByte();
    doubleRound = buffer.ReadByte();
    matchSeries = buffer.ReadByte();
    started = buffer.ReadByte();
    seedByRating = buffer.ReadByte();
    buffer.EnterBlock();
    teams = buffer.ReadByte();
    boardsPerMatch = buffer.ReadInt();
    buffer.LeaveBlock();
    // Player positions are stored as 16 bits: a player count outside them is damage, and so is
    // a round count beyond the rounds of the largest double round robin, and a board count
    // (the pairings of a team round are matches times boards) that no set-up gives.
    return playerCount >= 0 && playerCount <= ByeIndex && roundCount <= kMaxRoundCount &&
           boardsPerMatch >= 0 && boardsPerMatch <= TeamCollector::kMaxBoards;
}

// Unlike the counts that ReadSettings refuses, these values are pulled into range and the record
// is still accepted: 5 seconds before the next game become 10, 200 become 99, and 12 minutes per
// time cut become 9.
void ServerTournament::RepairSettings() {
    minutesPerTimeCut = std::clamp(minutesPerTimeCut, 1, kMaxMinutesPerTimeCut);
    drawsPerTimeCut = std::max(drawsPerTimeCut, 1);
    deciderAddition = std::clamp(deciderAddition, 0, kMaxDeciderAddition);
    secondsBeforeNextGame = std::clamp(secondsBeforeNextGame, 10, 99);
}

// Needs the settings already read, since started, kind, roundCount and playerCount steer it. It
// sets repaired when a round robin round was rebuilt, and never resets it.
bool ServerTournament::ReadRounds(DataBuffer& buffer, bool& repaired) {
    // Before the start the round count is the set-up's and no round exists yet.
    if (!started) {
        roundCount = std::max(roundCount, 0);
        return true;
    }
    // A started tournament has at least one round, and the kind KindMatches has exactly one,
    // whatever the record says.
    if (roundCount < 1 || (kind == KindMatches && roundCount > 1))
        roundCount = 1;
    // Each round record takes at least 19 bytes: a count beyond the data is damage.
    if (roundCount > buffer.Available() / 19 + 1)
        return false;
    // Sized only after the count has passed the check against the data: with 100 bytes left, 100 /
    // 19 + 1 allows 6 rounds and 7 are refused.
    rounds.assign(static_cast<std::size_t>(roundCount), TournamentRound{});
    bool reading = true;
    for (std::int32_t i = 0; i < roundCount; ++i) {
        TournamentRound& round = rounds[static_cast<std::size_t>(i)];
        // After a round record that does not fit, the rest of the data is not a round.
        if (reading && !round.Read(buffer, i + 1, 0)) {
            // Drops whatever the failed read left in the round, so that the test for pairings
            // below sees it as empty. The later rounds are then not read and stay empty too.
            round.Clear();
            reading = false;
        }
        if (round.GetPairingCount() > 0)
            continue;
        // A round robin round can be rebuilt because its pairings follow from the round index and
        // the player count alone. Empty rounds of the other kinds, apart from knockout, stay as
        // they are.
        if (kind == KindRoundRobin) {
            round.FillRoundRobin(i, playerCount);
            repaired = true;
        } else if (kind == KindKnockout) {
            // A knockout ends before its first empty round: if the round at index 2 of 4 is empty,
            // 2 rounds remain. An empty first round is kept, so the count never falls to 0.
            roundCount = i == 0 ? 1 : i;
            rounds.resize(static_cast<std::size_t>(roundCount));
            break;
        }
    }
    // Runs after the knockout cut, which can leave the stored current round past the end: index 3
    // with 2 rounds left becomes 1.
    currentRound = std::max(std::min(currentRound, roundCount - 1), 0);
    return true;
}

// Everything is read into a temporary tournament and taken over only once the whole record is
// accepted. The temporary has no file path, so its destructor writes no file.
bool ServerTournament::ReadRecord(DataBuffer& buffer) {
    ServerTournament loaded(organiser, GetLobby());
    if (!loaded.ReadSettings(buffer))
        return false;
    loaded.RepairSettings();
    bool repaired = false;
    if (!loaded.ReadRounds(buffer, repaired))
        return false;
    AdoptState(loaded);
    // Must follow AdoptState, because Save writes this object's own state to this object's path.
    if (repaired)
        Save();
    return true;
}

// Players and rounds are swapped, which leaves the old ones to go with the temporary. File path,
// game store, timer, handlers, closed and endReported remain those of this object. A new field in
// the record has to be added here as well, or loading loses it.
void ServerTournament::AdoptState(ServerTournament& other) {
    std::swap(players, other.players);
    organiser = other.organiser;
    title = other.title;
    invitation = other.invitation;
    clock = other.clock;
    rounds.swap(other.rounds);
    kind = other.kind;
    playerCount = other.playerCount;
    boardsPerMatch = other.boardsPerMatch;
    roundCount = other.roundCount;
    currentRound = other.currentRound;
    firstRoundGames = other.firstRoundGames;
    laterRoundGames = other.laterRoundGames;
    matchRule = other.matchRule;
    drawsPerTimeCut = other.drawsPerTimeCut;
    minutesPerTimeCut = other.minutesPerTimeCut;
    deciderAddition = other.deciderAddition;
    secondsBeforeNextGame = other.secondsBeforeNextGame;
    rated = other.rated;
    doubleRound = other.doubleRound;
    timeCut = other.timeCut;
    matchSeries = other.matchSeries;
    started = other.started;
    seedByRating = other.seedByRating;
    teams = other.teams;
}

SString ServerTournament::Save() {
    // This save covers the pending change, so the delayed one is no longer needed.
    StopSaveTimer();
    if (filePath.Len() == 0)
        return SString();
    DataBuffer buffer(kRecordRoom);
    Write(buffer);
    RZFileStream file;
    SString written = filePath;
    // Tries the set path and then " (1)" to " (10)", at most 11 attempts. Each name is built from
    // filePath, so numbers do not pile up, and filePath itself stays unchanged: the next save
    // tries the original name first.
    for (int i = 1; file.Open(written, RZFileStream::ModeCreate) != 0; ++i) {
        if (i > kFallbackNames) {
            // The timer can bring repeated failures; the director is told of the first one only,
            // until a save succeeds and clears the flag.
            if (!saveFailureReported)
                ReportFailure(GetPlainMessageText(kNotSavedText) + SString(" ") + filePath);
            saveFailureReported = true;
            return SString();
        }
        written = NumberedRecordPath(filePath, i);
    }
    file.WriteDataBuffer(buffer);
    file.Close();
    if (!file.IsOk()) {
        if (!saveFailureReported)
            ReportFailure(GetPlainMessageText(kNotSavedText) + SString(" ") + written);
        saveFailureReported = true;
        return SString();
    }
    saveFailureReported = false;
    return written;
}

bool ServerTournament::Load() {
    RZFileStream file;
    // A missing file or an unset path returns false without a report; only a file that opens but
    // cannot be read as a record is reported as damaged.
    if (filePath.Len() == 0 || file.Open(filePath, RZFileStream::ModeRead) != 0)
        return false;
    DataBuffer buffer;
    const int read = file.ReadDataBuffer(buffer);
    file.Close();
    buffer.Rewind();
    if (read != 0 || !ReadRecord(buffer)) {
        ReportFailure(GetPlainMessageText(kFileDamagedText) + SString(" ") + filePath);
        return false;
    }
    // StoreGame picks a database only while the store is not open, so the one held for the
    // previous state is given up here. After a failed load it is kept.
    if (gameStore)
        gameStore->Release();
    return true;
}

void ServerTournament::StoreGame(const FinishedTournamentGame& game) {
    pendingGames.push_back(game);
    // A call made while a game is being appended only queues its game; the loop of the outer call
    // below picks it up, so Append is not entered a second time.
    if (storing)
        return;
    storing = true;
    if (gameStore && !gameStore->IsOpen())
        gameStore->Open(game.database);
    while (!pendingGames.empty()) {
        // Taken out first: a game arriving while this one is appended joins the list safely.
        const FinishedTournamentGame next = std::move(pendingGames.back());
        // Games leave from the back, so the latest goes first: if B and then C arrive while A is
        // being appended, C is stored before B.
        pendingGames.pop_back();
        if (!gameStore || !gameStore->IsOpen())
            continue;
        if (!gameStore->Append(next)) {
            if (EventLobby* lobby = GetLobby())
                lobby->AddOutputLine(gameStore->GetMainFileName() + SString(" Save Error: "),
                                     kStoreErrorColour, kStoreErrorWeight);
        } else if (FeedBackManager* feedback = GetFeedBackManager()) {
            feedback->SetMainWindowTitle(SString("Save ok=") + game.title);
        }
    }
    // Files are closed once the list is empty, not after each game, and the database stays
    // referenced for the next call.
    if (gameStore)
        gameStore->CloseFiles();
    storing = false;
}
