#include "app/play/quarn/chatterrules.h"

#include <cmath>

void ChatterRules::Reset() {
    Record("Reset");
    openingNamed = false;
}

void ChatterRules::HandleEvent(int event) {
    Record("HandleEvent", event);
}

void ChatterRules::CommentDrawDeclined(int flag) {
    Record("CommentDrawDeclined", flag);
}

void ChatterRules::CommentNoGame(int flag) {
    Record("CommentNoGame", flag);
}

void ChatterRules::CommentSessionStart() {
    Record("CommentSessionStart");
}

void ChatterRules::CommentTurn(bool userWhite) {
    Record("CommentTurn", userWhite ? 1 : 0);
}

void ChatterRules::SayCountedLine() {
    Record("SayCountedLine");
}

bool ChatterRules::CommentMove(const Move&, const ChessPosition&, const SString&, int engineMove) {
    Record("CommentMove", engineMove);
    return true;
}

bool ChatterRules::NameOpening(std::int32_t eco) {
    Record("NameOpening", eco);
    openingNamed = true;
    return true;
}

void ChatterRules::CommentEvaluation(double pawns) {
    Record("CommentEvaluation", std::lround(pawns * 100.0));
}
