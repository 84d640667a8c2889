#pragma once
// ClipboardTransfer: a game kernel's copy and paste through the clipboard the window hands
// it. A game goes out in several formats at once (a packed one-game database, PGN, RTF, HTML
// when asked for, and plain text), a position as FEN, an RTF diagram and text; a paste takes
// the richest format the clipboard holds and makes it the game, merges it into the game's
// moves, or starts a game from the position.
#include "app/game/kernel/clipboard/clipboardsettingssource.h"
#include "app/game/kernel/gameclipboard.h"
#include "app/game/kernel/kernelsettings.h"
#include "framework/base/sstring.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace GameDocument {

class MiniGameKernel;

class ClipboardTransfer {
public:
    // The transfers of the kernel's game; the kernel owns the part and outlives it.
    explicit ClipboardTransfer(MiniGameKernel& kernel) : kernel(kernel) {}
    ClipboardTransfer(const ClipboardTransfer&) = delete;
    ClipboardTransfer& operator=(const ClipboardTransfer&) = delete;

    // Puts the game on the clipboard: as a packed one-game database ("RZV Game"), as PGN
    // ("PGN Game"), as RTF, as HTML when "WithHTML" is on, and as plain text (PGN, or the
    // notation with "GameType" 1). The RTF goes without a terminating zero byte, which a
    // reader of "text/rtf" would take for part of the document. Answers 0.
    int CopyGame();
    // Pastes the richest game format the clipboard holds: "RZV Game" of 5 bytes or more, else
    // "PGN Game", else the text.
    void PasteGame();
    // Pastes the packed game: into an empty game it becomes the game (keeping the game's
    // number); into a game with moves it is merged, undoable in one step. A block that does not
    // read changes nothing.
    void PasteGameArchive();
    // Reads the "PGN Game" bytes (of that length, the last one a terminating zero) as the game.
    void PastePgnData(std::size_t length);
    // Reads a PGN text as the game, or else moves: read from the game's start and from the
    // current position, the reading with more moves is merged (ties to the current position).
    void PasteGameText(const SString& text);
    // Puts the current position on the clipboard as "FEN Position", RTF diagram (without a
    // terminating zero byte) and text.
    void CopyPosition();
    // Starts a game from the position on the clipboard ("FEN Position", else a FEN or piece
    // list text); message 2968 for an invalid position.
    void PastePosition();

    // The clipboard the window hands the kernel (not owned); null: copying and pasting do
    // nothing.
    GameClipboard* clipboard = nullptr;
    // Where each copy first reads the program's clipboard and text-export settings (owned;
    // null: the settings keep their values).
    void SetSettingsSource(std::unique_ptr<ClipboardSettingsSource> source) {
        settingsSource = std::move(source);
    }

private:
    MiniGameKernel& kernel;
    std::unique_ptr<ClipboardSettingsSource> settingsSource;
};

} // namespace GameDocument
