#pragma once
// PlatformGameClipboard: the kernel's clipboard on the system clipboard of the window
// framework. The five private formats are registered by name when the object is made, so
// they go to the system clipboard as the program's own formats beside plain text.
#include "app/game/kernel/gameclipboard.h"

class PlatformGameClipboard : public GameClipboard {
public:
    // Registers the formats "RZV Game", "PGN Game", "FEN Position", "Rich Text Format" and
    // "HTML Format" (a name registered before keeps its number).
    PlatformGameClipboard();

    void Clear() override;
    void CopyData(const std::vector<std::uint8_t>& bytes, const char* format) override;
    void CopyString(const SString& text) override;
    std::size_t GetDataLen(const char* format) override;
    std::vector<std::uint8_t> PasteData(const char* format) override;
    SString PasteString() override;
    // Copies the picture a board window draws of itself; nothing for other boards.
    void CopyBoardPicture(BoardView& board) override;
};
