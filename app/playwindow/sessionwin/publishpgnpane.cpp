/*
 * Keeps a game's PGN text both as a string for GetText and in an edit control that fills the pane;
 * ShowGame rewrites the two together.
 */
#include "app/playwindow/sessionwin/publishpgnpane.h"

#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/pgn/pgnwriter.h"
#include "framework/window/edit.h"

PublishPgnPane::PublishPgnPane(Window* parent)
    : InGridWindow(parent, GetPlainMessageText(kMsgTitle), 0),
      edit(std::make_unique<MultiLineEdit>(this, kTextStyle)) {
    edit->Show();
}

PublishPgnPane::~PublishPgnPane() = default;

void PublishPgnPane::ShowGame(RZGame* game) {
    if (game) {
        PgnWriter writer;
        text = writer.WriteGame(*game);
    } else {
        text.clear();
    }
    // Runs on both branches, so a null game empties the control as well as the string.
    edit->SetText(SString(text.c_str()));
}

void PublishPgnPane::ArrangeClient() {
    edit->SetPosSizePixel(GetClientOrigin(), GetClientSize());
}
