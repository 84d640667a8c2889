/*
 * Maps end codes, program-relative results and positions to the header's result numbers. Apart
 * from the end detector, which is kept between calls, the functions hold no state and work from
 * their arguments. A played game typically goes from the detected end code to its result and text,
 * while the verdicts judge a game that is stopped with moves still left. Mate, stalemate and the
 * blocked side in giveaway chess are decided before material is looked at.
 */
#include "app/play/results/playresultrules.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"

namespace GameDocument {

namespace {

// The side to move loses: the other side's result.
int SideToMoveLoses(bool blackToMove) {
    return blackToMove ? PlayResultRules::kWhiteWon : PlayResultRules::kBlackWon;
}

// The side to move wins, as a blocked side does in giveaway chess.
int SideToMoveWins(bool blackToMove) {
    return blackToMove ? PlayResultRules::kBlackWon : PlayResultRules::kWhiteWon;
}

} // namespace

PlayResultRules::PlayResultRules() = default;
PlayResultRules::~PlayResultRules() = default;

int PlayResultRules::DetectEnd(const GameCursor& cursor) {
    // Created on the first call and reused afterwards.
    if (!detector)
        detector = std::make_unique<GameEndDetector>();
    return detector->Check(cursor, false);
}

int PlayResultRules::ResultOfEndCode(int code, bool blackToMove) {
    switch (code) {
    case GameEndDetector::kMate:
        return SideToMoveLoses(blackToMove);
    case GameEndDetector::kWhiteWinsByVariant:
        return kWhiteWon;
    case GameEndDetector::kBlackWinsByVariant:
        return kBlackWon;
    default:
        // The codes from stalemate up to just below White's variant win are all draws, including
        // 7, which has no named constant here. Anything outside, such as 10, gives no result.
        return code >= GameEndDetector::kStalemate && code < GameEndDetector::kWhiteWinsByVariant
                   ? kDraw
                   : kNoResult;
    }
}

SString PlayResultRules::EndCodeText(int code) {
    switch (code) {
    case GameEndDetector::kMate:
        return GetMessageText(kMateAnnouncedMessage);
    case GameEndDetector::kStalemate:
        return GetMessageText(kStalemateAnnouncedMessage);
    case GameEndDetector::kInsufficientMaterial:
        return GetMessageText(kInsufficientMaterialMessage);
    case GameEndDetector::kRepetition:
        return GetMessageText(kRepetitionMessage);
    case GameEndDetector::kFiftyMoves:
        return GetMessageText(kFiftyMovesMessage);
    case GameEndDetector::kPlyLimit:
        return SString("Draw: 290-Moves-Rule");
    case 7:
        return GetMessageText(kDrawTextMessage);
    case GameEndDetector::kWhiteWinsByVariant:
        return SString("1-0");
    case GameEndDetector::kBlackWinsByVariant:
        return SString("0-1");
    default:
        return SString();
    }
}

int PlayResultRules::ResultAfter(int current, int code, int programColour) {
    // Only an open game, 3 or -1, takes a new result: a current 2 stays 2 even when the code says
    // draw.
    if (current != kNoResult && current != -1)
        return current;
    int result = current;
    if (code >= kBlackWon && code <= kNoResult) {
        result = code;
    } else if (code == kProgramWon || code == kProgramWonToo) {
        // With an unknown colour the result stays open. Otherwise code 256 gives 2 when the
        // program plays White and 0 when it plays Black.
        if (programColour != kColourUnknown)
            result = programColour == kWhite ? kWhiteWon : kBlackWon;
    } else if (code == kProgramLost || code == kProgramLostToo) {
        if (programColour != kColourUnknown)
            result = programColour == kWhite ? kBlackWon : kWhiteWon;
    }
    // A current -1 that no code replaced leaves here as 3, so callers do not get -1 back.
    return result == -1 ? kNoResult : result;
}

int PlayResultRules::RulesResult(const ChessPosition& position, int suggestion) {
    const bool blackToMove = position.IsBlackToMove();
    // A draw or no result names no winner, so it is replaced: with White to move, 3 becomes 0.
    if (suggestion != kBlackWon && suggestion != kWhiteWon)
        suggestion = SideToMoveLoses(blackToMove);
    if (position.HasLegalMove()) {
        const int winner = suggestion == kWhiteWon ? kWhite : kBlack;
        // The suggested winner needs material that can win; with a lone knight against a bare king
        // the suggestion 2 turns into a draw.
        return GameEndDetector::CanWin(position, winner) ? suggestion : kDraw;
    }
    // From here the side to move is blocked and the suggestion no longer matters. Giveaway chess
    // comes first because there a blocked side wins, in check or not.
    if (position.GetVariant() == Variant::kGiveaway)
        return SideToMoveWins(blackToMove);
    return position.IsInCheck() ? SideToMoveLoses(blackToMove) : kDraw;
}

int PlayResultRules::PositionVerdict(const ChessPosition& position) {
    const bool blackToMove = position.IsBlackToMove();
    if (!position.HasLegalMove()) {
        if (position.GetVariant() == Variant::kGiveaway)
            return SideToMoveWins(blackToMove);
        return position.IsInCheck() ? SideToMoveLoses(blackToMove) : kDraw;
    }
    int balance = MaterialBalance(position);
    // The balance is counted from the side to move; negating it for Black gives White's view.
    // Black to move and a pawn down has -100, which becomes 100 and exceeds 80, so White wins.
    if (blackToMove)
        balance = -balance;
    if (balance > kDecisiveMaterial)
        return kWhiteWon;
    return balance < -kDecisiveMaterial ? kBlackWon : kDraw;
}

int PlayResultRules::MainLineVerdict(GameCursor& cursor, RZGame& game) {
    // The moves are played on a clone, which leaves the cursor and its setup position untouched.
    std::unique_ptr<Position> copy(cursor.GetSetupPosition().position->Clone());
    auto* chess = dynamic_cast<ChessPosition*>(copy.get());
    if (chess == nullptr)
        return kNoResult;
    MoveLine& line = game.body.mainLine;
    // Plays the whole line from the setup position, wherever the cursor stands; an empty line
    // judges the setup itself.
    for (int ply = 0; ply < line.GetCount(); ++ply)
        chess->DoMove(line.At(ply));
    return PositionVerdict(*chess);
}

GameHeader& PlayResultRules::PlayedHeader(GameHeader& header, int result) {
    // A header that already is a game record is returned unchanged and the passed result is
    // ignored. Initialization comes before the result is set, so that the record can hold it.
    if (header.record.Kind() != HeaderRecord::KindGame) {
        header.record.InitGame();
        header.SetResult(result == -1 ? kNoResult : result);
    }
    return header;
}

} // namespace GameDocument
