#include "app/panes/engine/plainsymboltext.h"

namespace {
// The figurine characters of king to pawn and their letters.
constexpr unsigned char kFirstFigurine = 0xA2;
constexpr const char* kPieceLetters = "KQNBRP";
constexpr unsigned char kPawnFigurine = 0xA7;

// The evaluation symbols of the figurine font and their ASCII forms.
const char* PlainSymbol(unsigned char c) {
    switch (c) {
    case 0xB1:
        return "+/-";
    case 0xB2:
        return "+=";
    case 0xB3:
        return "=+";
    case 0xB5:
        return "-/+";
    default:
        return nullptr;
    }
}
} // namespace

SString MakePlainSymbolText(const SString& text, int flag) {
    SString plain;
    for (unsigned i = 0; i < text.Len(); ++i) {
        const auto c = static_cast<unsigned char>(text.GetStr()[i]);
        if (c >= kFirstFigurine && c <= kPawnFigurine) {
            if (flag == 0 || c != kPawnFigurine)
                plain += SString(kPieceLetters[c - kFirstFigurine]);
        } else if (const char* symbol = PlainSymbol(c)) {
            plain += symbol;
        } else {
            plain += SString(static_cast<char>(c));
        }
    }
    return plain;
}
