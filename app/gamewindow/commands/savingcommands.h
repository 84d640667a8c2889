#pragma once
// The game commands that store the game in a database, put the game or the position on the
// clipboard or take it from there, print, open the database window, manage the opening book and
// open a recorded media file.
#include "app/gamewindow/commands/gamecommand.h"
#include "app/gamewindow/commands/gamecommandtarget.h"

namespace GameDocument {

class SaveGameCmd : public GameCommandWithFlags<0x100> {
public:
    SaveGameCmd() : GameCommandWithFlags("SaveGame", 57603, 1267, 1268, 59, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
    // The text, and " -> '" with the title of the game's database when it has one.
    SString GetDescription() const override;
};

class SaveGameAsCmd : public GameCommandWithFlags<0x100> {
public:
    SaveGameAsCmd() : GameCommandWithFlags("SaveAs", 40049, 1684, 1685, 60, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Replaces the stored game; enabled only while the game's database file exists.
class ReplaceGameCmd : public GameCommandWithFlags<0x8100> {
public:
    ReplaceGameCmd() : GameCommandWithFlags("ReplaceGame", 32799, 1271, 1272, 61, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Saves the picture of a 2D board; whether a file was written.
class SavePositionCmd : public GameCommandWithFlags<0x8100> {
public:
    SavePositionCmd() : GameCommandWithFlags("SavePosition", 40234, 1472, 1473, 77, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class ClassifyGameCmd : public GameCommand {
public:
    ClassifyGameCmd() : GameCommand("ClassifyGame", 33079, 1480, 1481, 78, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class EditCopyGameCmd : public GameCommandWithFlags<0x8100> {
public:
    EditCopyGameCmd() : GameCommandWithFlags("EditCopyGame", 32973, 1255, 1256, 53, false) {}
    bool Execute() override;
};

// Enabled while the clipboard holds a game: native, PGN or text.
class EditPasteGameCmd : public GameCommandWithFlags<0x40> {
public:
    EditPasteGameCmd() : GameCommandWithFlags("EditPasteGame", 32974, 1257, 1258, 54, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class EditCopyPositionCmd : public GameCommandWithFlags<0x8100> {
public:
    EditCopyPositionCmd()
        : GameCommandWithFlags("EditCopyPosition", 33068, 1259, 1260, 55, false) {}
    bool Execute() override;
};

// Enabled while the clipboard holds a position or text.
class EditPastePositionCmd : public GameCommandWithFlags<0x40> {
public:
    EditPastePositionCmd()
        : GameCommandWithFlags("EditPastePosition", 33069, 1261, 1262, 56, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class PrintSingleDiagramCmd : public GameCommandWithFlags<0x8100> {
public:
    PrintSingleDiagramCmd()
        : GameCommandWithFlags("PrintSingleDiagram", 32942, 1247, 1248, 50, true) {}
    bool Execute() override;
};

class PrintSingleGameCmd : public GameCommandWithFlags<0x8100> {
public:
    PrintSingleGameCmd() : GameCommandWithFlags("PrintSingleGame", 32809, 1249, 1250, 51, true) {}
    bool Execute() override;
};

class PrintSingleScoresheetCmd : public GameCommandWithFlags<0x8100> {
public:
    PrintSingleScoresheetCmd()
        : GameCommandWithFlags("PrintSingleScoresheet", 40443, 2914, 2915, 52, true) {}
    bool Execute() override;
};

class OpenDBWindowCmd : public GameCommandWithFlags<0x40> {
public:
    // The File > Open item; the game frame's Window menu item (40519) runs the same command.
    static constexpr std::uint32_t kFileOpenItem = 40260;
    static constexpr std::uint32_t kWindowMenuItem = 40519;

    explicit OpenDBWindowCmd(std::uint32_t number = kFileOpenItem)
        : GameCommandWithFlags("OpenDBWindow", number, 1617, 1618, 99, false) {}
    bool Execute() override;
};

class FindPositionCmd : public GameCommand {
public:
    FindPositionCmd() : GameCommand("FindPosition", 57636, 1621, 1622, 101, true) {}
    bool Execute() override;
};

class OpenBookCmd : public GameCommand {
public:
    OpenBookCmd() : GameCommand("OpenBook", 32970, 1615, 1616, 98, true) {}
    // Whether a book was opened.
    bool Execute() override;
};

class NewBookCmd : public GameCommandWithFlags<0x200> {
public:
    NewBookCmd() : GameCommandWithFlags("NewBook", 32952, 1619, 1620, 100, true) {}
    bool Execute() override;
};

class BookInstallCmd : public GameCommandWithFlags<0x10> {
public:
    BookInstallCmd() : GameCommandWithFlags("BookInstall", 32867, 1570, 1571, 95, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Enabled while the book of the book pane is open for writing.
class BookImportCommand : public GameCommandWithFlags<0x200> {
public:
    bool IsEnabled() const override;

protected:
    using GameCommandWithFlags::GameCommandWithFlags;
};

class BookImportGamesCmd : public BookImportCommand {
public:
    BookImportGamesCmd() : BookImportCommand("BookImportGames", 32863, 1572, 1573, 96, true) {}
    bool Execute() override;
};

class BookImportBookCmd : public BookImportCommand {
public:
    BookImportBookCmd() : BookImportCommand("BookImportBook", 32990, 1574, 1575, 97, true) {}
    bool Execute() override;
};

// "Media File...": the media player pane asks for a recorded file.
class OpenStreamingCmd : public GameCommand {
public:
    OpenStreamingCmd() : GameCommand("Streaming", 40430, 2799, 2800, 122, false) {}
    // Only in a window that can show a media player.
    bool IsEnabled() const override;
    bool Execute() override;
};

// Writes the game as a document of the kind into a file the user names.
template <GameDocumentKind Kind> class SaveGameDocumentCmd : public GameCommandWithFlags<0x8100> {
public:
    using GameCommandWithFlags::GameCommandWithFlags;
    // Whether a file was written.
    bool Execute() override {
        GameCommandTarget* target = GetTarget();
        return target && target->SaveGameDocument(Kind);
    }
};

// "Save as RTF...": the game as an RTF document.
class SaveGameRtfCmd : public SaveGameDocumentCmd<GameDocumentKind::Rtf> {
public:
    static constexpr std::uint32_t kNumber = 40562;
    SaveGameRtfCmd() : SaveGameDocumentCmd("SaveGameRtf", kNumber, 3644, 3645, 0, true) {}
};

// "Save as HTML...": the game as an HTML page.
class SaveGameHtmlCmd : public SaveGameDocumentCmd<GameDocumentKind::Html> {
public:
    static constexpr std::uint32_t kNumber = 40563;
    SaveGameHtmlCmd() : SaveGameDocumentCmd("SaveGameHtml", kNumber, 3646, 3647, 0, true) {}
};

} // namespace GameDocument
