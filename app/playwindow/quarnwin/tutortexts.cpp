/*
 * Decides from the frame settings whether move texts take localised letters, and does the swap;
 * LettersForFigurines does not check UsesLocalLetters itself.
 */
#include "app/playwindow/quarnwin/tutortexts.h"

#include "app/chess/localizednotation.h"
#include "app/chess/notationsymbols.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

namespace {

// The catalog texts of the piece names, king to pawn.
constexpr int kFirstPieceName = 122;

} // namespace

bool UsesLocalLetters() {
    const FrameParams* frame = GetFrameSettings();
    return frame && IsLocalLetterLanguage(frame->language);
}

SString LettersForFigurines(const SString& text) {
    const FrameParams* frame = GetFrameSettings();
    SString names[6];
    for (int i = 0; i < 6; ++i)
        names[i] = GetMessageText(kFirstPieceName + i);
    // The letters are refreshed on each call, ahead of the replacement; without frame settings
    // language 0 is passed.
    GetInterfaceLetters().Refresh(frame ? frame->language : 0, names);
    return NotationSymbols::ReplacePieceFigurines(text);
}
