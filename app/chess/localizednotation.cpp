/*
 * Keeps tables of piece letters and hands out three program-wide objects: the notation settings,
 * the letters written into moves and those of the interface language. Each is a function-local
 * static, built on the first call and shared by reference, so a change by one caller is seen by
 * the others. A new table holds figurines until SetEnglish or Refresh fills it again.
 */
#include "app/chess/localizednotation.h"

LocalizedNotation::LocalizedNotation() {
    texts[0] = "X";
    texts[7] = "Y";
    SetFigurines();
}

void LocalizedNotation::SetFigurines() {
    for (int kind = 1; kind <= 6; ++kind)
        texts[kind] = SString(static_cast<char>(0xA1 + kind));
    language = -1;
}

void LocalizedNotation::SetEnglish() {
    static const char* const english[] = {"K", "Q", "N", "B", "R", "P"};
    for (int kind = 1; kind <= 6; ++kind)
        texts[kind] = english[kind - 1];
    language = 0;
}

void LocalizedNotation::Refresh(std::int32_t interfaceLanguage, const SString (&pieceNames)[6]) {
    // Names for a language already held are ignored; after SetEnglish, a call with 0 keeps the
    // built-in letters.
    if (language == interfaceLanguage)
        return;
    language = interfaceLanguage;
    for (int kind = 1; kind <= 6; ++kind)
        texts[kind] = pieceNames[kind - 1];
    Normalize();
}

void LocalizedNotation::Normalize() {
    for (int kind = 1; kind <= 6; ++kind) {
        SString& text = texts[kind];
        if (text.Len() > 2)
            text = text.Copy(0, 2);
        // The range test covers unaccented letters alone: "turm" is cut to "tu" and becomes "Tu",
        // while an empty name stays empty.
        if (text.Len() > 0 && text[0u] >= 'a' && text[0u] <= 'z')
            text[0u] = static_cast<char>(text[0u] - 'a' + 'A');
    }
}

SString LocalizedNotation::GetPieceLetters() const {
    SString out;
    for (int kind = 1; kind <= 6; ++kind)
        out += texts[kind].Len() == 0 ? SString(" ") : texts[kind];
    return out;
}

NotationSettings& GetNotationSettings() {
    static NotationSettings settings;
    return settings;
}

LocalizedNotation& GetNotationLetters() {
    static LocalizedNotation letters;
    return letters;
}

LocalizedNotation& GetInterfaceLetters() {
    static LocalizedNotation letters;
    return letters;
}

SString PieceLetterText(int kind) {
    return GetInterfaceLetters().Get(kind & 7);
}
