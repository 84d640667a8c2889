#include "app/play/quarn/situationannouncer.h"

#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/play/quarn/chatterrules.h"

#include <cstdlib>

bool SituationAnnouncer::HasCharacter() const {
    return host != nullptr && host->HasCharacter();
}

bool SituationAnnouncer::Chance(int percent) const {
    // The character is always garrulous: every chance fires.
    (void)percent;
    return true;
}

void SituationAnnouncer::Send(int situation) {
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
    AfterMove(move, position, Move(), engineMove != 0);
}

void SituationAnnouncer::AfterMove(const Move& move, const ChessPosition& position,
                                   const Move& previous, bool engineMove) {
    const Board& board = position.GetBoard();
    if (!HasCharacter() || move.to >= 64 || board[move.to] == Piece::kNone)
        return;
    const auto pick = [engineMove](int set, int clear) { return engineMove ? set : clear; };
    const int mover = 1 - position.GetSideToMove();
    const int kind = Piece::KindOf(board[move.to]);
    const bool capture = move.captured != Piece::kNone;
    const int plies = position.plyCount;
    if (capture && plies >= 11 && move.to != previous.to && Chance(60))
        return Send(pick(42, 43));
    if (position.IsInCheck())
        return Send(pick(22, 23));
    const int toRank = RankOfSquare(move.to);
    const int forward =
        mover == 0 ? toRank - RankOfSquare(move.from) : RankOfSquare(move.from) - toRank;
    if (!capture && kind == Piece::kPawn && (mover == 0 ? toRank >= 5 : toRank <= 2))
        return Send(pick(50, 51));
    if (std::abs(forward) >= 4 && plies >= 36 && Chance(70))
        return Send(forward > 0 ? pick(58, 59) : pick(60, 61));
    if (plies >= 21 && Chance(15) && host->HasEngineState())
        Send(pick(26, 27));
}

void SituationAnnouncer::RemarkAtRandom() {
    Record("RemarkAtRandom");
}
