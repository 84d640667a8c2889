#pragma once
// Texts with mnemonic marks as the controls show them: "&" marks the next letter, which is
// drawn underlined, and "&&" stands for one "&".
#include "platform/window/gdi.h"

#include <string>

namespace plat {

// Where the underlined letter lies in a shown text.
struct MnemonicText {
    std::string shown;   // the text without marks
    int underlined = -1; // index into shown of the marked letter; -1 when none
};

// The text as shown: marks taken out, "&&" as "&"; the last marked letter is underlined.
MnemonicText SplitMnemonic(const std::string& text);
// The size of the shown text in the context's font.
SIZE MnemonicTextSize(HDC dc, const std::string& text);
// Draws the shown text at (x, y) with its marked letter underlined in the text colour.
void DrawMnemonicText(HDC dc, int x, int y, const std::string& text);

} // namespace plat
