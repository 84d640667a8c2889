#pragma once
// GameClipboard: the system clipboard as a game kernel uses it. The kernel links no window
// library, so the window hands it the platform clipboard through this interface; tests hand it
// one kept in memory. Private formats are named by their registered names.
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BoardView;

class GameClipboard {
public:
    // The registered names of the private formats.
    static constexpr const char* kNativeGame = "RZV Game";
    static constexpr const char* kPgnGame = "PGN Game";
    static constexpr const char* kFenPosition = "FEN Position";
    static constexpr const char* kRichText = "Rich Text Format";
    static constexpr const char* kHtml = "HTML Format";

    GameClipboard() = default;
    GameClipboard(const GameClipboard&) = delete;
    GameClipboard& operator=(const GameClipboard&) = delete;
    virtual ~GameClipboard() = default;

    // Empties the clipboard (and makes this program its owner).
    virtual void Clear() = 0;
    // Adds the bytes in the named format.
    virtual void CopyData(const std::vector<std::uint8_t>& bytes, const char* format) = 0;
    // Adds the text as plain text.
    virtual void CopyString(const SString& text) = 0;
    // The byte count of the named format; 0 when the clipboard lacks it.
    virtual std::size_t GetDataLen(const char* format) = 0;
    // The bytes of the named format; empty when the clipboard lacks it.
    virtual std::vector<std::uint8_t> PasteData(const char* format) = 0;
    // The plain text; empty when there is none.
    virtual SString PasteString() = 0;
    // Adds the board's picture of the position it shows as an image.
    virtual void CopyBoardPicture(BoardView& board) = 0;
};
