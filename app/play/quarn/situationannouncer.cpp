/*
 * Turns game events and moves into situation numbers and passes them to the host through Send. The
 * event methods first ask whether a character is shown, while a move is read into MoveFacts and
 * tested against an ordered list in which the first match decides.
 */
#include "app/play/quarn/situationannouncer.h"

#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/play/quarn/chatterrules.h"

#include <cstdlib>

bool SituationAnnouncer::HasCharacter() const {
    return host != nullptr && host->HasCharacter();
}

// The percentages at the calls have no effect while this returns true; only the other conditions
// there decide.
bool SituationAnnouncer::Chance(int percent) const {
    // The character is always garrulous: every chance fires.
    (void)percent;
    return true;
}

void SituationAnnouncer::Send(int situation) {
    // The active flag governs the recording alone: an inactive announcer still sends to its host.
    if (active)
        Record("Send", situation);
    if (host != nullptr)
        host->CharacterEvent(situation);
}

void SituationAnnouncer::NewGame() {
    if (HasCharacter())
        Send(kNewGame);
}

void SituationAnnouncer::WindowEvent() {
    if (HasCharacter())
        Send(kWindow);
}

void SituationAnnouncer::OfferEvent() {
    if (HasCharacter())
        Send(kOffer);
}

void SituationAnnouncer::ThinkingEvent() {
    if (!HasCharacter())
        return;
    // The host needs no null test here, since HasCharacter has already made it.
    if (host->IsEngineBusy()) {
        if (Chance(30))
            Send(kWaitingBusy);
    } else if (Chance(40)) {
        Send(kWaiting);
    }
}

void SituationAnnouncer::SeriesEvent() {
    if (HasCharacter())
        Send(kSeries);
}

void SituationAnnouncer::CountedEvent() {
    if (HasCharacter())
        Send(kCounted);
}

void SituationAnnouncer::OtherEvent() {
    if (HasCharacter())
        Send(kOther);
}

void SituationAnnouncer::Announce(int event) {
    // Recorded before the checks, so the call is noted even when no character is shown or talking
    // is not allowed.
    Record("Announce", event);
    if (!HasCharacter() || !host->MayTalk())
        return;
    if (event == ChatterRules::kDrawOffered)
        Send(kDraw);
    else if (event == ChatterRules::kUserResigned)
        Send(kUserLoses);
    else if (event == ChatterRules::kEngineResigned)
        Send(kUserWins);
}

void SituationAnnouncer::CommentMove(const Move& move, const ChessPosition& position,
                                     const SString&, int engineMove) {
    Record("CommentMove", engineMove);
    // An empty move stands in for the previous one, which AfterMove uses only for its test of
    // captures.
    AfterMove(move, position, Move(), engineMove != 0);
}

void SituationAnnouncer::AfterMove(const Move& move, const ChessPosition& position,
                                   const Move& previous, bool engineMove) {
    MoveFacts facts;
    if (!HasCharacter() || !facts.Read(move, position))
        return;
    // Most situations come in pairs, the first number for the engine's move and the second for the
    // user's: a check sends 22 or 23.
    const auto pick = [engineMove](int set, int clear) { return engineMove ? set : clear; };
    if (facts.queenApproach > 0)
        return Send(pick(40, 41));
    // A capture on the square the previous move went to is passed over here and can still match a
    // later test, such as the check.
    if (facts.capture && facts.plies >= 11 && move.to != previous.to && Chance(60))
        return Send(pick(42, 43));
    if (facts.check)
        return Send(pick(22, 23));
    // Once this holds, the knight and pawn tests below are skipped, even if the chance should
    // fail.
    if (facts.attacksQueen) {
        if (Chance(60))
            return Send(pick(46, 47));
    } else if (facts.enemyQueen && !facts.capture) {
        if (facts.kind == Piece::kKnight && facts.enemyHalf && Chance(60))
            return Send(pick(48, 49));
        if (facts.kind == Piece::kPawn && facts.sixthRank)
            return Send(pick(50, 51));
    }
    // The sign chooses the pair: an engine move with 4 sends 58, one with -4 sends 60, both from
    // ply 36 on.
    if (std::abs(facts.forward) >= 4 && facts.plies >= 36 && Chance(70))
        return Send(facts.forward > 0 ? pick(58, 59) : pick(60, 61));
    // The quiet move: some quiet moves end silently, the others may close with a remark.
    if (facts.kind != Piece::kBishop && facts.fileShift >= 5 && facts.plies >= 31)
        return;
    if (facts.central && Chance(15))
        return;
    // Reached by quiet moves that are not central, as every chance fires; from ply 21 on they may
    // get the closing remark.
    if (!Chance(15) || facts.plies < 21)
        return;
    if (host->HasEngineState())
        Send(pick(26, 27));
}

void SituationAnnouncer::RemarkAtRandom() {
    Record("RemarkAtRandom");
}
