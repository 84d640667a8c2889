/*
 * Turns situation numbers into English commentary by looking up a template in a constant table and
 * replacing its placeholders. SayEvent is the entry for verbal comments: it reads a value list
 * whose meaning depends on the symbol, converts the values to text and calls Say on a temporary
 * object. Say overwrites the stored text, while SayMate appends to what Say has just stored. An
 * unknown number ends in an empty text, not in an error.
 */
#include "app/analysis/commentaryphrases.h"

#include "app/chess/board.h"
#include "app/chess/localizednotation.h"
#include "app/core/texts/messagecatalog.h"

namespace {

// The numbers have gaps and two of them, 187 and 189, share a wording, so a phrase is identified
// by its number and not by its index in the table.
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
    {199, "{side} has the initiative"},
    {200, "{side} has a strong initiative"},
    {201, "{side} has a winning initiative"},
    {202, "{side} is attacking"},
    {203, "{side} has a winning attack"},
    {204, "{side} makes use of the open {squares} file"},
    {205, "{side} makes strong use of the open {squares} file"},
    {206, "The passed pawn on {squares} starts to run"},
    {207, "The passed pawn on {squares} becomes a force"},
    {208, "The pawn on {squares} comes under pressure"},
    {209, "The pressure on the pawn on {squares} grows"},
    {210, "The pawn on {squares} is hard to hold"},
    {211, "The pawn on {squares} comes under heavy pressure"},
    {214, "{side} prepares the advance to {squares}"},
    {215, "The {piece} heads for {squares}"},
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

// Any side other than 0 reads as Black, so Say calls this only after checking for 0 or 1.
SString SideName(int side) {
    return SString(side == 0 ? "White" : "Black");
}

} // namespace

SString CommentaryPhrases::SayEvent(int symbol, const std::vector<int>& values) {
    // A value missing from the list reads as -1, so a short list is never read past its end.
    const auto value = [&values](std::size_t i) { return i < values.size() ? values[i] : -1; };
    const auto square = [](int number) {
        return number >= 0 && number < 64 ? SquareToText(number) : SString();
    };
    CommentaryPhrases phrases;
    // Here the side comes first and the square second. Of these templates only 214 has a {squares}
    // placeholder; for 199 to 203 the square has no effect.
    if ((symbol >= 199 && symbol <= 203) || symbol == 214) {
        phrases.Say(symbol, value(0), SString(), SString(), square(value(1)));
    } else if (symbol == 204 || symbol == 205) {
        // The order is reversed here: the file comes first, then the side. The values 3 and 0 with
        // symbol 204 give "White makes use of the open d file"; a file outside 0 to 7 leaves the
        // name empty.
        SString file;
        if (value(0) >= 0 && value(0) < 8)
            file += static_cast<char>('a' + value(0));
        phrases.Say(symbol, value(1), SString(), SString(), file);
    } else if (symbol == 215) {
        // A negative piece code is replaced by 0 before the kind is taken from it. Kind 0 gets no
        // name; the named kinds count from 1, hence the - 1 on the way to the message number.
        const int kind = Piece::KindOf(value(0) < 0 ? 0 : value(0));
        phrases.Say(symbol, -1, SString(),
                    kind ? GetMessageText(kFirstPieceNameText + kind - 1) : SString(),
                    square(value(1)));
    } else {
        // The remaining symbols use only the first value, as a square, and pass no side.
        phrases.Say(symbol, -1, SString(), SString(), square(value(0)));
    }
    return phrases.GetText();
}

const char* CommentaryPhrases::Template(int situation) {
    for (const Phrase& phrase : kPhrases)
        if (phrase.situation == situation)
            return phrase.text;
    // An empty literal instead of null lets Say build its string from the result without a check.
    return "";
}

void CommentaryPhrases::Say(int situation, int side, const SString& move, const SString& piece,
                            const SString& squares) {
    // The text is built in a local and stored at the end, so an argument that refers to the
    // current text stays intact while it is read.
    SString text(Template(situation));
    // {side} and {other} are filled in only for side 0 or 1. The three placeholders below are
    // replaced unconditionally, so an empty argument removes its placeholder.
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
    // For example, 3 gives "Mate follows in 3" and 5 gives "Mate follows soon".
    if (n < 5) {
        Say(184, -1);
        text_ += " in ";
        text_ += SString(n);
    } else {
        Say(183, -1);
    }
}
