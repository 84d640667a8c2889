/*
 * Writes a game out as PGN, keeps the string for GetText and shows it in a child edit control.
 */
#include "app/playwindow/multiwatch/multiwatchpgnpane.h"

#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/pgn/pgnwriter.h"
#include "framework/window/edit.h"

MultiWatchPgnPane::MultiWatchPgnPane(Window* parent)
    : InGridWindow(parent, GetPlainMessageText(kMsgTitle), 0),
      edit(std::make_unique<MultiLineEdit>(this, kTextStyle)) {
    edit->Show();
}

// Defined here because the header only forward-declares MultiLineEdit, and unique_ptr needs the
// complete type to delete it.
MultiWatchPgnPane::~MultiWatchPgnPane() = default;

void MultiWatchPgnPane::ShowGame(RZGame* game) {
    if (game) {
        PgnWriter writer;
        text = writer.WriteGame(*game);
    } else {
        text.clear();
    }
    // Runs for a null game too, so control and stored text stay equal.
    edit->SetText(SString(text.c_str()));
}

void MultiWatchPgnPane::ArrangeClient() {
    edit->SetPosSizePixel(GetClientOrigin(), GetClientSize());
}
