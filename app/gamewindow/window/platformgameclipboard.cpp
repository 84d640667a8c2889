/*
 * Hands the kernel's clipboard calls on to the framework's Clipboard, turning each format name
 * into the framework's number on the way. Plain text and the board picture have their own calls
 * and need no name.
 */
#include "app/gamewindow/window/platformgameclipboard.h"

#include "app/boards/board/boardwindow.h"
#include "framework/window/clipboard.h"

namespace {

// The framework's number of a format name.
unsigned long FormatNumber(const char* format) {
    return Exchange::RegisterFormatName(SString(format));
}

} // namespace

PlatformGameClipboard::PlatformGameClipboard() {
    // Only the registering counts here; the numbers are dropped, and later calls look them up
    // again by name.
    for (const char* format : {kNativeGame, kPgnGame, kFenPosition, kRichText, kHtml})
        FormatNumber(format);
}

void PlatformGameClipboard::Clear() {
    Clipboard::Clear();
}

void PlatformGameClipboard::CopyData(const std::vector<std::uint8_t>& bytes, const char* format) {
    Clipboard::CopyData(bytes.data(), static_cast<unsigned long>(bytes.size()),
                        FormatNumber(format));
}

void PlatformGameClipboard::CopyString(const SString& text) {
    Clipboard::CopyString(text);
}

std::size_t PlatformGameClipboard::GetDataLen(const char* format) {
    return Clipboard::GetDataLen(FormatNumber(format));
}

std::vector<std::uint8_t> PlatformGameClipboard::PasteData(const char* format) {
    const unsigned long number = FormatNumber(format);
    std::vector<std::uint8_t> bytes(Clipboard::GetDataLen(number));
    // The buffer has the length reported for the format. No data and a paste that returns 0 both
    // give an empty vector.
    if (bytes.empty() ||
        Clipboard::PasteData(bytes.data(), static_cast<unsigned long>(bytes.size()), number) == 0)
        return {};
    return bytes;
}

SString PlatformGameClipboard::PasteString() {
    return Clipboard::PasteString();
}

void PlatformGameClipboard::CopyBoardPicture(BoardView& board) {
    if (auto* window = dynamic_cast<BoardWindow*>(&board))
        Clipboard::CopyBitmap(window->GetBoardBitmap());
}
