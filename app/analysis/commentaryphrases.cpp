#include "app/analysis/commentaryphrases.h"

namespace {

struct Phrase {
    int situation;
    const char* text;
};

// The program's own wording of the analysis situations.
constexpr Phrase kPhrases[] = {
    {157, "{side} throws away the last chances"},
    {158, "{side} now loses by force"},
    {159, "{side} makes a difficult position worse"},
    {160, "{side} had better options"},
    {162, "A weaker move"},
    {163, "{side} misses the mate"},
    {164, "{side} throws away the win"},
    {165, "{side} gives away much of the advantage"},
    {166, "A brilliant sacrifice"},
    {167, "A fine sacrifice"},
    {168, "A strong capture"},
    {169, "Only this way {side} keeps the advantage"},
    {170, "{side} keeps control"},
    {171, "{side} wins more quickly"},
    {172, "This was the only good move"},
    {173, "{side} had to be precise here"},
    {174, "The best try"},
    {175, "The only defence"},
    {176, "The most stubborn defence"},
    {177, "{side} would lose material"},
    {178, "Again this loses material"},
    {179, "{side} would lose a piece"},
    {180, "Again the piece is lost"},
    {181, "{side} would lose a pawn"},
    {182, "Again a pawn is lost"},
    {183, "Mate follows soon"},
    {184, "Mate follows"},
    {185, "This loses"},
    {186, "This leaves a clearly worse position"},
    {187, "Weaker is"},
    {188, "Much weaker is"},
    {189, "Weaker is"},
    {190, "A strong check"},
    {191, "A strong move"},
    {193, "{side} spoils a difficult position"},
    {194, "{side} tries a sacrifice"},
    {195, "{side} sacrifices for the attack"},
    {196, "{side} keeps the initiative"},
    {197, "{side} takes over the initiative"},
    {216, "{side} threatens mate with {move}"},
    {217, "{side} threatens {move}"},
    {218, "{side} threatens the strong {move}"},
    {219, "{side} at least threatens {move}"},
    {221, "{other} is ahead in development"},
    {222, "The {piece} has found an outpost on {squares}"},
    {229, "The {piece} took the route {squares}"},
    {232, "{side} gives up the right to castle short"},
    {233, "{side} gives up the right to castle long"},
    {234, "Tempting is"},
};

SString SideName(int side) {
    return SString(side == 0 ? "White" : "Black");
}

} // namespace

const char* CommentaryPhrases::Template(int situation) {
    for (const Phrase& phrase : kPhrases)
        if (phrase.situation == situation)
            return phrase.text;
    return "";
}

void CommentaryPhrases::Say(int situation, int side, const SString& move, const SString& piece,
                            const SString& squares) {
    SString text(Template(situation));
    if (side == 0 || side == 1) {
        text.ReplaceAllPhrases(SString("{side}"), SideName(side));
        text.ReplaceAllPhrases(SString("{other}"), SideName(1 - side));
    }
    text.ReplaceAllPhrases(SString("{move}"), move);
    text.ReplaceAllPhrases(SString("{piece}"), piece);
    text.ReplaceAllPhrases(SString("{squares}"), squares);
    text_ = text;
}

void CommentaryPhrases::SayMate(int n) {
    if (n < 5) {
        Say(184, -1);
        text_ += " in ";
        text_ += SString(n);
    } else {
        Say(183, -1);
    }
}
