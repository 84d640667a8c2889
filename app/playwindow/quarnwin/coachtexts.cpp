/*
 * Turns chess data into the words of the coach's phrases. The opening lookups classify a position
 * or a game into a code and take the name from the table, where code 0 means no opening; the other
 * two fetch ready sentences.
 */
#include "app/playwindow/quarnwin/coachtexts.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/openingnametable.h"
#include "app/chess/position.h"
#include "app/core/texts/messagecatalog.h"
#include "app/play/quarn/chatter.h"

#include <memory>

bool OpeningNameAfterMove(const Position& position, const Move& move, SString& text) {
    EcoClassifier* classifier = GetEcoClassifier();
    if (!classifier || !position.IsLegal(move))
        return false;
    // The move is made on a clone, so the caller's position stays as it was; text is written last
    // and keeps its old content on either false answer.
    std::unique_ptr<Position> after(position.Clone());
    after->DoMove(move);
    const std::uint16_t code = classifier->ClassifyPosition(*after);
    if (code == 0)
        return false;
    text = GetOpeningName(code);
    return true;
}

SString OpeningNameOfGame(const GameCursor& cursor) {
    EcoClassifier* classifier = GetEcoClassifier();
    if (!classifier)
        return SString();
    const GameCursor copy(cursor);
    const std::uint16_t code = classifier->Classify(copy, true);
    return code == 0 ? SString() : GetOpeningName(code);
}

bool CoachMessage263Text(SString& text) {
    text = GetMessageText(kCoachRemarkMessage);
    return true;
}

bool SideToMoveSituationText(Chatter& chatter, const Position& position, SString& text) {
    text = chatter.GetSituation163Text(position.GetSideToMove());
    return true;
}
