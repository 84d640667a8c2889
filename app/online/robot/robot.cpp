/*
 * Finds rated games for an engine account on a timed step. While connected and without a game,
 * Step first tries the incoming challenges, and only if none was accepted does TrySeek count
 * refusals and challenge one random player. Three members hold this back: busy_ during the lobby
 * calls, accepting_ after an acceptance, and kernel_ while a game runs. Users challenged and not
 * yet answered wait in pending_; a refusal reports them to backoff_, which decides when the robot
 * may ask again.
 */
#include "app/online/robot/robot.h"

#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/playeritem.h"
#include "app/online/robot/robotlobby.h"

#include <random>

namespace {

// A player's entry for the filter when the challenger is not listed: his name only.
PlayerItem NamedPlayer(const ChallengeItem& challenge) {
    PlayerItem player;
    player.SetName(challenge.GetName());
    player.userId = challenge.challengerId;
    return player;
}

std::size_t PickUniformly(std::size_t count) {
    // The count must be above zero, as count - 1 would wrap for 0; ChallengeRandomPlayer returns
    // early for an empty list. The bounds are inclusive, so 5 players give 0 to 4.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

} // namespace

Robot::Robot(RobotLobby& lobby) : lobby(lobby), lastAcceptTick_(lobby.Now()) {}

Robot::~Robot() = default;

// ---- the step ----

void Robot::Step() {
    const std::uint32_t now = lobby.Now();
    if (lobby.IsConnected() && !kernel_ && !busy_) {
        if (!TryAcceptChallenge())
            TrySeek();
    }
    if (now - lastAcceptTick_ > kAcceptingPeriod) {
        lastAcceptTick_ = now;
        accepting_ = false;
    }
}

bool Robot::TryAcceptChallenge() {
    if (!lobby.IsConnected() || kernel_ || busy_ || accepting_)
        return false;
    busy_ = true;
    ChallengeItemList challenges;
    lobby.CopyChallenges(challenges);
    const std::int32_t ownId = lobby.GetOwnId();
    const ChallengeItem* first = challenges.FindByTargetId(ownId);
    bool accepted = false;
    // With the robot off, the challenge is neither accepted nor declined. Only the first one aimed
    // at the user is judged in a step.
    if (first && IsOn()) {
        if (AcceptsChallenge(*first)) {
            for (std::int32_t row = 0; row < challenges.GetCount(); ++row) {
                const ChallengeItem& other = *challenges.GetItem(row);
                if (&other == first)
                    continue;
                if (other.challengerId == ownId) {
                    // Leaving pending_ before the withdrawal keeps the robot's own withdrawal from
                    // being counted as the player's refusal.
                    pending_.erase(other.targetId);
                    lobby.WithdrawChallenge(other);
                } else if (other.targetId == ownId) {
                    lobby.DeclineChallenge(other);
                }
            }
            accepting_ = true;
            lobby.AcceptChallenge(*first);
            lastAcceptTick_ = lobby.Now();
            accepted = true;
        } else {
            lobby.DeclineChallenge(*first);
            AnswerRefused(first->challengerId);
        }
    }
    busy_ = false;
    return accepted;
}

void Robot::TrySeek() {
    if (accepting_ || busy_)
        return;
    busy_ = true;
    NoteRefusals();
    if (backoff_.MaySeek(lobby.Now())) {
        const std::vector<const PlayerItem*> players = lobby.GetPlayers();
        if (players.size() > 1)
            ChallengeRandomPlayer(players);
    }
    busy_ = false;
}

void Robot::NoteRefusals() {
    ChallengeItemList challenges;
    lobby.CopyChallenges(challenges);
    const std::int32_t ownId = lobby.GetOwnId();
    for (auto target = pending_.begin(); target != pending_.end();) {
        const ChallengeItem* own = challenges.FindByChallengerAndTarget(ownId, *target);
        // A pending challenge that has vanished from the list counts as refused, just like one
        // marked declined. In that case erase supplies the next entry, so the loop increments only
        // here.
        if (own && own->GetState() != ChallengeItem::kDeclinedState) {
            ++target;
            continue;
        }
        backoff_.OnRefused(*target, lobby.Now());
        target = pending_.erase(target);
    }
}

void Robot::OnChallengeRefused(std::int32_t userId) {
    // Only a user still pending counts, so a refusal already noted by NoteRefusals is not counted
    // twice.
    if (pending_.erase(userId) > 0)
        backoff_.OnRefused(userId, lobby.Now());
}

void Robot::ChallengeRandomPlayer(const std::vector<const PlayerItem*>& players) {
    if (players.empty())
        return;
    const std::size_t index = random_ ? random_(players.size()) : PickUniformly(players.size());
    // An index from random_ outside the list falls back to the first entry, so 7 among 5 players
    // picks entry 0. A pick that fails a check below ends the attempt; a later step draws again.
    const PlayerItem* pick = players[index < players.size() ? index : 0];
    if (!pick || pick->userId == lobby.GetOwnId() || !AcceptsPlayer(*pick))
        return;
    if (!backoff_.MayChallenge(pick->userId, lobby.Now()))
        return;
    ChallengeItemList challenges;
    lobby.CopyChallenges(challenges);
    // A challenge to this player from anyone, not just from the robot, is enough to leave him
    // alone.
    if (challenges.FindByTargetId(pick->userId))
        return;
    lobby.IssueChallenge(FillChallenge(*pick));
    pending_.insert(pick->userId);
}

ChallengeItem Robot::FillChallenge(const PlayerItem& player) const {
    ChallengeItem challenge;
    challenge.SetName(player.GetNameRef());
    challenge.targetId = player.userId;
    challenge.clock = GetDefaultClock();
    challenge.challengeFlags =
        (challenge.challengeFlags & ~0x8) | ChallengeItem::kRated | ChallengeItem::kTimed;
    challenge.colour = 0;
    challenge.SetOwnerId(lobby.GetOwnId());
    challenge.SetState(1);
    return challenge;
}

// ---- the rules ----

bool Robot::IsOn() const {
    const PlayingModeSettings& settings = lobby.GetModeSettings();
    return settings.autoAccept && !settings.paused;
}

ClockParams Robot::GetDefaultClock() const {
    return lobby.GetModeSettings().defaultClock;
}

bool Robot::AcceptsPlayer(const PlayerItem& player) const {
    return lobby.GetModeSettings().MayChallenge(player, GetDefaultClock(), lobby.GetVariant());
}

bool Robot::AcceptsChallenge(const ChallengeItem& challenge) const {
    // One refused flag rules the challenge out, while a single one of the needed flags is enough.
    if ((challenge.challengeFlags & kRefusedFlags) || !(challenge.challengeFlags & kNeededFlags))
        return false;
    if (lobby.IsPlaying() || !IsOn())
        return false;
    const PlayingModeSettings& settings = lobby.GetModeSettings();
    if (!settings.formula.MatchesChallenge(challenge))
        return false;
    const PlayerItem* listed = lobby.FindPlayer(challenge.challengerId);
    // An unlisted challenger is judged with name and id alone; his other fields, ratings included,
    // keep their defaults.
    const PlayerItem challenger = listed ? *listed : NamedPlayer(challenge);
    if (!settings.formula.MatchesPlayer(challenger.GetMemberRank(), challenger.GetState(),
                                        challenger.data.ratings, challenge.clock,
                                        lobby.GetVariant()))
        return false;
    return settings.playerFilter.AcceptsPlayer(challenger);
}

SString Robot::GetRefusalText(std::int32_t challengerId) const {
    if (kernel_ || lobby.IsPlaying())
        return "Sorry, I am playing another game";
    const RobotFormula& filter = lobby.GetModeSettings().playerFilter;
    const PlayerItem* challenger = lobby.FindPlayer(challengerId);
    // The names are compared without regard to case, and a challenger who is not listed gets the
    // general answer below.
    if (filter.playUser.Len() > 0 && challenger &&
        challenger->GetNameRef().Lower() != filter.playUser.Lower())
        return "Sorry, I am playing a match";
    return SString("I would like to play rated, ") + GetDefaultClock().Format();
}

void Robot::AnswerRefused(std::int32_t challengerId) {
    lobby.SendPrivateChat(challengerId, GetRefusalText(challengerId));
}

void Robot::RecordGame(std::int32_t opponentId, bool userIsWhite) {
    const PlayerItem* opponent = lobby.FindPlayer(opponentId);
    if (!opponent)
        return;
    lobby.GetModeSettings().playerFilter.RecordGame(opponent->GetNameRef(), userIsWhite ? 1 : 0);
}

// ---- the game ----

void Robot::SetKernel(PlayServerRobotGameKernel* kernel) {
    kernel_ = kernel;
    if (kernel) {
        // A started game drops the open challenges from pending_, so that their later
        // disappearance is not taken for refusals. The end of a game clears accepting_, which lets
        // the next step accept without waiting for the period.
        backoff_.OnGameStarted();
        pending_.clear();
    } else {
        accepting_ = false;
    }
}
