#include "app/notation/model/movetextletters.h"

#include "app/chess/localizednotation.h"

#include <cctype>
#include <string>

namespace {

// King to rook: the pieces a move text names (pawns carry no letter).
constexpr int kFirstNamedPiece = 1;
constexpr int kLastNamedPiece = 5;

// The piece kind whose notation letters start the text at the offset, or 0; the longer of two
// matching letter texts wins.
int PieceAt(const LocalizedNotation& letters, const std::string& text, std::size_t offset,
            std::size_t& length) {
    int found = 0;
    length = 0;
    for (int kind = kFirstNamedPiece; kind <= kLastNamedPiece; ++kind) {
        const SString& piece = letters.Get(kind);
        const std::size_t size = piece.Len();
        // Only upper-case letters name pieces: a figurine or a file letter never matches.
        if (size == 0 || size <= length || !std::isupper(static_cast<unsigned char>(piece[0])))
            continue;
        if (text.compare(offset, size, piece.GetStr()) == 0) {
            found = kind;
            length = size;
        }
    }
    return found;
}

} // namespace

SString LocalizeMoveText(const SString& text) {
    const LocalizedNotation& from = GetNotationLetters();
    const LocalizedNotation& to = GetInterfaceLetters();
    const std::string source(text.GetStr());
    std::string out;
    for (std::size_t i = 0; i < source.size();) {
        std::size_t length = 0;
        const int kind = PieceAt(from, source, i, length);
        if (kind == 0 || to.Get(kind).Len() == 0) {
            out += source[i++];
            continue;
        }
        out += to.Get(kind).GetStr();
        i += length;
    }
    return SString(out.c_str());
}
