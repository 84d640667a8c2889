// The kernel's faces of its copy and paste through the clipboard (ClipboardTransfer), and the
// replacement of its game as a whole.
#include "app/game/kernel/minigamekernel.h"

namespace GameDocument {

void MiniGameKernel::GameEdited() {
    BeginUpdate();
    modified = true;
    GameReplaced();
    PublishEdit();
    GameLoaded();
    EndUpdate();
}

int MiniGameKernel::CopyGame() {
    return clipboardTransfer.CopyGame();
}

void MiniGameKernel::PasteGame() {
    clipboardTransfer.PasteGame();
}

void MiniGameKernel::PasteGameArchive() {
    clipboardTransfer.PasteGameArchive();
}

void MiniGameKernel::PastePgnData(std::size_t length) {
    clipboardTransfer.PastePgnData(length);
}

void MiniGameKernel::PasteGameText(const SString& text) {
    clipboardTransfer.PasteGameText(text);
}

void MiniGameKernel::CopyPosition() {
    clipboardTransfer.CopyPosition();
}

void MiniGameKernel::PastePosition() {
    clipboardTransfer.PastePosition();
}

} // namespace GameDocument
