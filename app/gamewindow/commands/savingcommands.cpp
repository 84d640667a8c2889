/*
 * Passes the saving, clipboard, printing, database and book commands on to one of two objects. The
 * kernel handles the stored game, the clipboard and printing; the window handles the board
 * picture, the key index, the database window, books and media. Both are looked up on every call,
 * and a null one makes Execute() return false. Kernel commands return true once the call is made,
 * whatever came of it, while most window commands hand back the window's own answer.
 */
#include "app/gamewindow/commands/savingcommands.h"

#include "app/db/database/databasekind.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/gamecommandtarget.h"

namespace GameDocument {

namespace {

// Whether the kernel's clipboard holds data of the format.
bool ClipboardHas(GameClipboard& clipboard, const char* format) {
    // An entry of length zero counts as absent.
    return clipboard.GetDataLen(format) > 0;
}

// Whether the kernel's clipboard holds plain text.
bool ClipboardHasText(GameClipboard& clipboard) {
    // Fetches the text itself just to see whether it is empty, so an empty string counts as no
    // text.
    return clipboard.PasteString().Len() != 0;
}

} // namespace

// This command depends on the kernel's Reserved4() and SaveGameAsCmd on Reserved5(), so one item
// can be enabled while the other is not.
bool SaveGameCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->Reserved4();
}

bool SaveGameCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // Both save commands go through SaveGameAs(); the argument alone tells them apart, false here
    // and true in SaveGameAsCmd.
    kernel->SaveGameAs(false);
    return true;
}

SString SaveGameCmd::GetDescription() const {
    SString text = GetText();
    MiniGameKernel* kernel = GetKernel();
    // The path is tested first, so a game without a database keeps the bare text and gets no empty
    // quotes. With the text "Save" and the title "Games" the result is "Save -> 'Games'".
    if (kernel && kernel->GetDatabasePath().GetFull().Len() != 0)
        text += SString(" -> '") + GetDatabaseTitle(kernel->GetDatabasePath()) + SString("'");
    return text;
}

bool SaveGameAsCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->Reserved5();
}

bool SaveGameAsCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->SaveGameAs(true);
    return true;
}

bool ReplaceGameCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->HasDatabaseFile();
}

bool ReplaceGameCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // Uses SaveGame(), not the SaveGameAs() of the two commands above.
    kernel->SaveGame(true);
    return true;
}

bool SavePositionCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->IsPlainBoard();
}

bool SavePositionCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->SaveBoardPicture();
}

bool ClassifyGameCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->HasKeyIndex();
}

bool ClassifyGameCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ShowGameInKeys();
}

bool EditCopyGameCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->CopyGame();
    return true;
}

bool EditPasteGameCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    // The clipboard pointer must be tested before it is dereferenced below. Testing the base state
    // here as well means that the clipboard is not read for a command that is disabled anyway.
    if (!kernel || !GameCommand::IsEnabled() || !kernel->GetClipboardTransfer().clipboard)
        return false;
    GameClipboard& clipboard = *kernel->GetClipboardTransfer().clipboard;
    // The first hit ends the search, so the text is fetched only when neither game format is
    // there. Text is accepted unread: "hello" enables the item just as a typed game does, so an
    // enabled item doesn't promise that a game can be read.
    return ClipboardHas(clipboard, GameClipboard::kNativeGame) ||
           ClipboardHas(clipboard, GameClipboard::kPgnGame) || ClipboardHasText(clipboard);
}

bool EditPasteGameCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->PasteGame();
    return true;
}

bool EditCopyPositionCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->CopyPosition();
    return true;
}

// Works like the test for pasting a game, but reads the clipboard before the base state is asked.
// Both must hold in the end, so a position on the clipboard can't enable an item that the base
// class disables.
bool EditPastePositionCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel || !kernel->GetClipboardTransfer().clipboard)
        return false;
    GameClipboard& clipboard = *kernel->GetClipboardTransfer().clipboard;
    const bool holdsPosition =
        ClipboardHas(clipboard, GameClipboard::kFenPosition) || ClipboardHasText(clipboard);
    return holdsPosition && GameCommand::IsEnabled();
}

bool EditPastePositionCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->PastePosition();
    return true;
}

bool PrintSingleDiagramCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // The kernel gets the game frame along with the request. The three print commands differ only
    // in the kernel method they call.
    kernel->PrintDiagram(GetGameFrame());
    return true;
}

bool PrintSingleGameCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->PrintGame(GetGameFrame());
    return true;
}

bool PrintSingleScoresheetCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->PrintScoresheet(GetGameFrame());
    return true;
}

bool OpenDBWindowCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->OpenDatabaseWindow();
}

bool FindPositionCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->FindPositionInDatabase();
}

bool OpenBookCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    // Opening and creating a book share one window method: false here, true in NewBookCmd.
    return target && target->OpenBookFile(false);
}

bool NewBookCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->OpenBookFile(true);
}

bool BookInstallCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanCopyBookToDisk();
}

bool BookInstallCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->CopyBookToDisk();
}

// Serves both import commands, which add only their own Execute(). A further import command
// derived from this class gets the same condition without code of its own.
bool BookImportCommand::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanWriteBookTree();
}

bool BookImportGamesCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ImportGamesIntoBook();
}

bool BookImportBookCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ImportBookFile();
}

// Asks the same CanShowMediaPlayer() as ToggleStreamingCmd, so a change to that answer affects
// both items.
bool OpenStreamingCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanShowMediaPlayer();
}

// Returns true once the window has been asked, unlike the book commands above, which return the
// window's answer.
bool OpenStreamingCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->OpenMediaFile(SString());
    return true;
}

} // namespace GameDocument
