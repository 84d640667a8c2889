// The resume of a recent game: the user's latest game against a player, looked for in the
// program's server games, then its engine games, and offered to that player as a challenge on
// the game's terms.
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/challengeitem.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The standard databases searched, in order: the server games, then the engine games.
constexpr int kSearchedDatabases[] = {4, 7};
// How far below the last game the search goes (both ends included: 501 games).
constexpr int kSearchedBelowLast = 500;
// The event titles of a rated and of a friendly server game.
constexpr std::int32_t kMsgRatedGame = 2225;
constexpr std::int32_t kMsgFriendlyGame = 862;
// The challenger's colour: white, black.
constexpr std::int32_t kColourWhite = 1;
constexpr std::int32_t kColourBlack = 2;
constexpr std::int16_t kResumeChallengeState = 1;

bool BeginsWith(const SString& text, const SString& prefix) {
    return prefix.Len() > 0 && text.Len() >= prefix.Len() &&
           std::string(text.GetStr(), prefix.Len()) == prefix.GetStr();
}

// A game counts as rated when its event text does not say "unrated" (in any case) and either
// its event is the rated server game's, or it is no friendly server game and both players'
// ratings are stored.
bool IsRatedGame(const GameHeader& header) {
    const SString event = header.tournament.GetTitle();
    SString lower = event;
    lower.ToLower();
    if (std::string(lower.GetStr()).find("unrated") != std::string::npos)
        return false;
    if (BeginsWith(event, GetMessageText(kMsgRatedGame)))
        return true;
    return !BeginsWith(event, GetMessageText(kMsgFriendlyGame)) && header.GetWhiteElo() > 0 &&
           header.GetBlackElo() > 0;
}

// The game's time control, or none when the game stores none.
bool ReadGameClock(const RZGame& game, ClockParams& clock) {
    const MoveAnnoBlock* annotations = game.body.gameAnnotations;
    if (annotations == nullptr || !annotations->HasTimeControl())
        return false;
    const TimeControlPeriods periods = TimeControlPeriods::FromTable(annotations->GetTimeControl());
    if (periods.IsEmpty())
        return false;
    clock = ClockParams::FromClock(periods);
    return true;
}

// The latest of the database's last 501 games between the two players, in either colour.
std::unique_ptr<RZGame> FindLatestGame(Database& database, const RZPlayer& user,
                                       const RZPlayer& player) {
    const int last = database.GetGameCount();
    const int first = std::max(last - kSearchedBelowLast, 1);
    for (int number = last; number >= first; --number) {
        GameHeader header;
        if (database.LoadHeader(number, &header) != 0)
            continue;
        const bool userWhite = header.whitePlayer == user && header.blackPlayer == player;
        const bool userBlack = header.whitePlayer == player && header.blackPlayer == user;
        if (!userWhite && !userBlack)
            continue;
        auto game = std::make_unique<RZGame>();
        if (database.LoadGame(number, game.get(), 0) == 0)
            return game;
    }
    return nullptr;
}

// The latest game between the two in the searched databases of the variant, or none.
std::unique_ptr<RZGame> FindRecentGame(const SString& userName, const SString& playerName,
                                       std::uint32_t variant) {
    DBManager* manager = GetDBManager();
    if (manager == nullptr)
        return nullptr;
    const RZPlayer user(userName);
    const RZPlayer player(playerName);
    for (const int code : kSearchedDatabases) {
        Database* database = manager->OpenStandardDatabase(code, static_cast<int>(variant));
        if (database == nullptr)
            continue;
        std::unique_ptr<RZGame> game = FindLatestGame(*database, user, player);
        manager->CloseDatabase(database);
        if (game)
            return game;
    }
    return nullptr;
}

} // namespace

void LobbyRoomHelper::ResumeRecentGame(PlayerItem* player, std::uint32_t database) {
    resumeGame_.reset();
    if (player == nullptr || manager_ == nullptr)
        return;
    resumeGame_ =
        FindRecentGame(manager_->GetLocalPlayer()->GetName(), player->GetName(), database);
    if (!resumeGame_) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString("No recent game against ") + player->GetName());
        return;
    }
    if (!manager_->AskYesNo(SString("Resume ") + resumeGame_->header.GetTitle()))
        return;
    manager_->AddOwnChallenge(MakeResumeChallenge(*player));
}

ChallengeItem LobbyRoomHelper::MakeResumeChallenge(const PlayerItem& player) const {
    const GameHeader& header = resumeGame_->header;
    ChallengeItem challenge;
    ReadGameClock(*resumeGame_, challenge.clock);
    challenge.challengeFlags &= ~ChallengeItem::kRated;
    if (IsRatedGame(header))
        challenge.challengeFlags |= ChallengeItem::kRated;
    challenge.challengeFlags |= ChallengeItem::kNoFormulaTest;
    challenge.targetId = player.userId;
    challenge.SetState(kResumeChallengeState);
    const bool playerHadWhite = header.whitePlayer == RZPlayer(player.GetName());
    challenge.colour = playerHadWhite ? kColourBlack : kColourWhite;
    return challenge;
}
