/*
 * Decides which numbered situation fits a game event, has the Chatter make its sentence, and
 * passes the result to the host. Most remarks take the same path: check IsActive and the flags,
 * call Say to set the pending recording and the current text, then Deliver to speak or show them.
 * Sentence and recording live in the shared Chatter, so Deliver has to follow before another
 * remark replaces them. After a move, MoveFacts reduces the position to a few values, AfterMove
 * tries the striking cases and QuietMoveRules the rest. The armed and said flags limit repeats; a
 * played move re-arms some, a new game resets more.
 */
#include "app/play/quarn/chatterrules.h"

#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/quarnplaysettings.h"
#include "app/talk/phraseentry.h"
#include "app/talk/talkoutput.h"

#include <cmath>
#include <cstdlib>

namespace {

// Whether the piece on from attacks the square on the board (pawns by their captures).
bool Attacks(const Board& board, int from, int target) {
    // Only the geometry and the squares in between count: a pinned piece still attacks, and the
    // target may be empty or hold a piece of either colour.
    const int piece = board[from];
    const int kind = Piece::KindOf(piece);
    const int df = FileOfSquare(target) - FileOfSquare(from);
    const int dr = RankOfSquare(target) - RankOfSquare(from);
    if (from == target || kind == 0)
        return false;
    switch (kind) {
    case Piece::kKing:
        return std::abs(df) <= 1 && std::abs(dr) <= 1;
    case Piece::kKnight:
        // The product is 2 only for a step of 1 by 2 or 2 by 1; a step of 1 by 1 gives 1 and 2 by
        // 2 gives 4.
        return std::abs(df * dr) == 2;
    case Piece::kPawn:
        return std::abs(df) == 1 && dr == (Piece::ColourOf(piece) ? -1 : 1);
    default:
        break;
    }
    const bool straight = df == 0 || dr == 0;
    const bool diagonal = std::abs(df) == std::abs(dr);
    // Past this test the target lies on a line the piece can follow. The walk below relies on
    // that: it stops only at the target or a piece, and off such a line it could leave the board.
    if ((kind == Piece::kRook && !straight) || (kind == Piece::kBishop && !diagonal) ||
        (!straight && !diagonal))
        return false;
    // The sign of the difference: df = -3 gives 0 - 1 = -1, df = 0 gives 0.
    const int stepFile = (df > 0) - (df < 0);
    const int stepRank = (dr > 0) - (dr < 0);
    int file = FileOfSquare(from) + stepFile;
    int rank = RankOfSquare(from) + stepRank;
    for (; MakeSquare(file, rank) != target; file += stepFile, rank += stepRank)
        if (board[MakeSquare(file, rank)] != Piece::kNone)
            return false;
    return true;
}

// The square of the side's queen, or -1.
int QueenSquare(const Board& board, int side) {
    // With several queens the one on the lowest square number is taken.
    for (int square = 0; square < 64; ++square)
        if (board[square] == (Piece::kQueen | (side ? Piece::kBlack : 0)))
            return square;
    return -1;
}

int KingSquare(const Board& board, int side) {
    for (int square = 0; square < 64; ++square)
        if (board[square] == (Piece::kKing | (side ? Piece::kBlack : 0)))
            return square;
    return -1;
}

} // namespace

bool ChatterRules::IsActive() const {
    // Also the null check for callers: once this is true, host may be used.
    return host != nullptr && (host->GetPlayValues().chatter || host->HasCharacter());
}

// Each call draws a new number, so conditions put Chance last and draw only when the rest holds.
// Garrulous doubling makes 50 percent or more certain: Chance(60) tests r <= 120. Otherwise adding
// 50 before the division rounds to the nearest percent; at level 100, 15 gives 1550 / 100 = 15.
bool ChatterRules::Chance(int percent, bool garrulousDoubles) {
    const int r = static_cast<int>(PhraseChoice::Generator().GetRandom(100)) + 1;
    if (garrulousDoubles && host != nullptr && host->GetPlayValues().garrulous)
        return r <= 2 * percent;
    return r <= (kTalkLevel * percent + 50) / 100;
}

// Uses host unchecked, so callers must have tested it, directly or through IsActive.
void ChatterRules::Say(int situation) {
    Chatter& chatter = host->GetChatter();
    chatter.SelectSituation(situation);
    chatter.SayPlain(Chatter::Game, situation, true);
}

void ChatterRules::Deliver(bool forceText) {
    Chatter& chatter = host->GetChatter();
    // Without an output that can speak, the sentence is shown instead of being lost.
    const bool talk = host->GetPlayValues().talk && TalkOutput::Get() != nullptr;
    if (talk) {
        // A sentence without a recording of its own is spoken by the synthetic voice.
        if (chatter.HasPendingSound())
            chatter.PlayPendingSound(recordingFlags);
        else
            chatter.SpeakText();
        if (!forceText)
            return;
    }
    // Emptiness is tested before quoting, because an empty text would otherwise become a pair of
    // quotes. An empty sentence still goes to the host, with situation 0.
    SString text = chatter.InsertProgramName();
    if (text.Len() == 0) {
        host->ShowSpeech(SString(), 0);
        return;
    }
    chatter.QuoteText();
    // Asked for again because QuoteText changed the Chatter's text, while the copy taken above has
    // no quotes.
    host->ShowSpeech(chatter.InsertProgramName(), chatter.GetSoundSituation());
}

void ChatterRules::Reset() {
    Record("Reset");
    // NewGame leaves this flag alone, so only Reset clears it.
    openingNamed = false;
    NewGame();
}

// The constructor calls this without a host, which says nothing but raises gamesBegun to 1. The
// next call finds 1 and stays silent too; the one after finds 2 and greets.
void ChatterRules::NewGame() {
    countedEvents = 0;
    seriesCount = 0;
    lastThinkingTime = 0;
    windowCommentA = windowCommentB = false;
    ecoDone = thinkingSaid = developmentSaid = false;
    thinkingArmed = seriesArmed = true;
    if (IsActive() && gamesBegun > 1) {
        host->GetChatter().GameCountGreeting(gamesBegun);
        recordingFlags = kGreetingFlags;
        Deliver(false);
    }
    ++gamesBegun;
}

void ChatterRules::Welcome(int games) {
    if (!IsActive())
        return;
    // Up to 1 game gives 131, 2 to 15 give 132, 16 to 50 give 133 and 51 or more give 134.
    const int situation = games <= 1 ? 131 : games > 50 ? 134 : games < 16 ? 132 : 133;
    Chatter& chatter = host->GetChatter();
    chatter.SelectSituation(situation);
    chatter.SayPlain(Chatter::General, situation, true);
    recordingFlags = kGreetingFlags;
    Deliver(false);
    // ThinkingComment stays silent until this is set; a new game does not clear it.
    welcomeGiven = true;
    host->CharacterEvent(28);
}

void ChatterRules::OfferComment(bool accepted) {
    if (!IsActive() || !Chance(80))
        return;
    Say(accepted ? 44 : 43);
    recordingFlags = kOfferFlags;
    Deliver(false);
}

void ChatterRules::HandleEvent(int event) {
    Record("HandleEvent", event);
    // MayTalk lets results through even when the rules are inactive, but a blocked comment stops
    // them in either case.
    if (host == nullptr || host->IsCommentBlocked() || (!IsActive() && !host->MayTalk()))
        return;
    if (event == kDrawOffered)
        Say(42);
    else if (event == kEngineResigned)
        Say(host->GetLineLength() <= 50 ? 40 : 39);
    else if (event == kUserResigned)
        Say(41);
    else
        return;
    Deliver(false);
}

void ChatterRules::CommentDrawDeclined(int flag) {
    Record("CommentDrawDeclined", flag);
    // The game environment shows this sentence itself.
    if (host != nullptr)
        Say(43);
}

void ChatterRules::CommentNoGame(int flag) {
    Record("CommentNoGame", flag);
    EventComment(flag != 0);
}

void ChatterRules::CommentSessionStart() {
    Record("CommentSessionStart");
}

void ChatterRules::CommentTurn(bool userWhite) {
    Record("CommentTurn", userWhite ? 1 : 0);
}

void ChatterRules::SeriesComment() {
    if (!seriesArmed || !IsActive())
        return;
    // Successive calls say 127, 128, 129 and then 130 each time. After one remark, seriesArmed
    // stays off until AfterMove or NewGame sets it again.
    Say(127 + std::min<int>(seriesCount, 3));
    ++seriesCount;
    Deliver(false);
    seriesArmed = false;
}

void ChatterRules::CountedEvent(bool flag) {
    // Counted before the checks, so silent events also advance the choice: the first is 137, the
    // second 138, later ones 139.
    const int previous = countedEvents++;
    if (host == nullptr || (!IsActive() && !flag))
        return;
    Say(137 + std::min(previous, 2));
    Deliver(false);
}

void ChatterRules::SayCountedLine() {
    Record("SayCountedLine");
    CountedEvent(false);
}

void ChatterRules::EventComment(bool flag) {
    if (host == nullptr || (!IsActive() && !flag))
        return;
    Say(45);
    Deliver(false);
}

bool ChatterRules::EcoComment(std::int32_t eco, int plies) {
    if (host == nullptr || ecoDone)
        return false;
    Chatter& chatter = host->GetChatter();
    // Cleared so that an earlier sentence cannot be delivered along with the opening's recording.
    // The text is gone even when the answer is false.
    chatter.ClearText();
    // From ply 31 the question is closed until the next new game.
    if (plies >= 31) {
        ecoDone = true;
        return false;
    }
    if (plies < 2)
        return false;
    if (eco == 0)
        eco = host->ClassifyEco();
    if (!chatter.EcoComment(eco))
        return false;
    ecoDone = true;
    recordingFlags = kMoveFlags;
    Deliver(false);
    return true;
}

bool ChatterRules::NameOpening(std::int32_t eco) {
    Record("NameOpening", eco);
    openingNamed = true;
    return true;
}

bool ChatterRules::WindowComment(bool second) {
    Record("WindowComment", second ? 1 : 0);
    // A reference, so setting it below marks the right one of the two flags. It is set only after
    // the checks, so a blocked remark can still be made later.
    bool& said = second ? windowCommentB : windowCommentA;
    if (host == nullptr || said || !IsActive() || host->IsCommentBlocked())
        return false;
    said = true;
    Say(second ? kWindowCommentB : kWindowCommentA);
    Deliver(false);
    return true;
}

void ChatterRules::CommentEvaluation(double pawns) {
    // Recorded in hundredths, so 0.35 becomes 35; nothing is said.
    Record("CommentEvaluation", std::lround(pawns * 100.0));
}

void ChatterRules::ThinkingComment(int seconds) {
    if (!IsActive() || host->IsCommentBlocked())
        return;
    // At most one remark between two moves, as thinkingArmed returns only with AfterMove or a new
    // game. The first of a game needs no chance; later ones need more than 15 seconds and a longer
    // wait than the last such remark, so after one at 20 seconds the next needs at least 21.
    if (welcomeGiven && thinkingArmed && host->GetLineLength() > 8) {
        const bool previous = Chatter::SetTimeBasedChoice(false);
        const bool busy = host->IsEngineBusy();
        if (!thinkingSaid) {
            Say(busy ? 99 : 59);
            thinkingArmed = false;
            thinkingSaid = true;
            Deliver(false);
        } else if (seconds > 15 && host->IsClockRunning() && seconds > lastThinkingTime &&
                   Chance(40)) {
            lastThinkingTime = seconds;
            thinkingArmed = false;
            Say(busy ? 100 : 60);
            Deliver(false);
        }
        Chatter::SetTimeBasedChoice(previous);
    }
}

bool ChatterRules::CommentMove(const Move& move, const ChessPosition& position, const SString& text,
                               int engineMove) {
    (void)text;
    Record("CommentMove", engineMove);
    return AfterMove(move, position, Move(), engineMove != 0);
}

bool MoveFacts::Read(const Move& move, const ChessPosition& position) {
    const Board& board = position.GetBoard();
    // The range test must come first, as move.to indexes the board.
    if (move.to >= 64 || move.from >= 64 || board[move.to] == Piece::kNone)
        return false;
    // The position is the one after the move, so the mover is the side not to move. The kind is
    // read from the destination, so a promoted pawn counts as its new piece.
    mover = 1 - position.GetSideToMove();
    kind = Piece::KindOf(board[move.to]);
    capture = move.captured != Piece::kNone;
    plies = position.plyCount;
    material = CountMaterial(position, mover, true);
    const int toRank = RankOfSquare(move.to);
    // Counted from the mover's side: Black going from rank index 6 to 2 gives 4.
    forward = mover == 0 ? toRank - RankOfSquare(move.from) : RankOfSquare(move.from) - toRank;
    // Positive towards the a-file: h to c gives 7 - 2 = 5.
    fileShift = FileOfSquare(move.from) - FileOfSquare(move.to);
    const int enemyKing = KingSquare(board, 1 - mover);
    if (kind == Piece::kQueen && !capture && enemyKing >= 0) {
        const int d1 = SquareDistance(enemyKing, move.from);
        const int d2 = SquareDistance(enemyKing, move.to);
        // The distance must change by at least 2 in either direction, so 5 to 3 and 1 to 3 both
        // count. Zero stays free to mean that the case does not apply.
        if (d2 <= 4 && std::abs(d1 - d2) >= 2)
            queenApproach = d2;
    }
    const int queen = QueenSquare(board, position.GetSideToMove());
    enemyQueen = queen >= 0;
    attacksQueen = enemyQueen && kind != Piece::kQueen && Attacks(board, move.to, queen);
    enemyHalf = mover == 0 ? toRank >= 4 : toRank <= 3;
    sixthRank = mover == 0 ? toRank >= 5 : toRank <= 2;
    const int toFile = FileOfSquare(move.to);
    central = (toFile == 3 || toFile == 4) && std::abs(fileShift) > 1 &&
              (kind == Piece::kRook || (kind != Piece::kPawn && (toRank == 3 || toRank == 4)));
    check = position.IsInCheck();
    return true;
}

bool ChatterRules::AfterMove(const Move& move, const ChessPosition& position, const Move& previous,
                             bool engineMove) {
    // Re-armed before the activity check, so a move made while the rules are inactive counts as
    // well.
    seriesArmed = true;
    windowCommentA = windowCommentB = false;
    MoveFacts facts;
    if (!IsActive() || !facts.Read(move, position))
        return false;
    thinkingArmed = true;
    recordingFlags = kMoveFlags;
    // Must be restored before leaving, since the setting is shared by every phrase store.
    const bool previousChoice = Chatter::SetTimeBasedChoice(false);
    int score = 0;
    const bool hasScore = host->GetEvaluation(score);
    if (hasScore && facts.mover == 1)
        score = -score; // from the mover's side
    const bool relative = (facts.mover == 1) != engineMove;
    const auto pick = [engineMove](int set, int clear) { return engineMove ? set : clear; };
    int situation = 0;
    // The first matching branch ends the chain. A failed chance in a branch's own condition lets
    // the next one be tried, but a failed chance inside the queen-attack branch does not. Either
    // way situation stays 0 and the long-move test below still runs. In pick, the engine's number
    // comes first, the user's second.
    if (facts.queenApproach > 0)
        situation = facts.queenApproach <= 2 ? pick(117, 118) : pick(115, 116);
    else if (facts.plies >= 11 && facts.capture && move.to != previous.to && Chance(60))
        situation = pick(63, 47);
    else if (facts.check && (Chance(40) || facts.material > 1800))
        situation = pick(62, 48);
    else if (facts.attacksQueen) {
        if (Chance(60))
            situation = pick(64, 49);
    } else if (facts.enemyQueen && !facts.capture) {
        if (facts.kind == Piece::kKnight && facts.enemyHalf && Chance(60))
            situation = pick(120, 119);
        else if (facts.kind == Piece::kPawn && facts.sixthRank)
            situation = pick(122, 121);
    }
    // For an engine move, 4 or 5 ranks forward give 67 and 6 or more give 68; going back gives 65
    // and 66.
    if (situation == 0 && std::abs(facts.forward) >= 4 && facts.plies >= 26 && Chance(70)) {
        const bool far = std::abs(facts.forward) > 5;
        situation = facts.forward > 0 ? (far ? pick(68, 53) : pick(67, 52))
                                      : (far ? pick(66, 51) : pick(65, 50));
    }
    bool said = true;
    if (situation != 0)
        Say(situation);
    else
        said = QuietMoveRules(facts, engineMove, hasScore, score, relative);
    // Runs without a sentence too: the text is then empty, and when it is shown the host receives
    // an empty one.
    Deliver(false);
    Chatter::SetTimeBasedChoice(previousChoice);
    return said;
}

int ChatterRules::SituationByScore(int score, bool relative) const {
    const int size = std::abs(score);
    // The sign together with relative picks the row, the size picks the step: -120 with relative
    // set gives 56, +300 with relative set gives 74. The limits 100 and 250 belong to the lower
    // step.
    if ((score < 0) == relative)
        return size <= 100 ? 55 : size <= 250 ? 56 : 57;
    return size <= 100 ? 72 : size <= 250 ? 73 : 74;
}

bool ChatterRules::QuietMoveRules(const MoveFacts& facts, bool engineMove, bool hasScore, int score,
                                  bool relative) {
    const int size = std::abs(score);
    int situation = 0;
    if (facts.kind != Piece::kBishop && facts.fileShift >= 5 && facts.plies >= 26)
        situation = engineMove ? 69 : 54;
    else if (facts.central && Chance(15))
        situation = 101;
    else if (hasScore && facts.plies >= 26 && size > 40 && Chance(10))
        situation = SituationByScore(score, relative);
    else if (facts.plies >= 21 && host->HasEngineState() && Chance(15))
        situation = engineMove ? 113 : 114;
    else if (Chance(3, false))
        situation = engineMove ? 126 : 125;
    if (situation == 0) {
        host->GetChatter().ClearText();
        return false;
    }
    // Above 28000 the text of 74 goes with the recording of 96, which Say cannot do because it
    // uses one number for both.
    if (situation == 74 && size > 28000) {
        host->GetChatter().SelectSituation(96);
        host->GetChatter().SayPlain(Chatter::Game, 74, true);
    } else {
        Say(situation);
    }
    return true;
}
