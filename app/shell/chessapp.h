#pragma once
// The chess layer of the application: the settings sets of the chess windows (boards, texts,
// trees, tables, the 3D board, the playing server, clipboard, engine search, play, books),
// the database manager, and the start words that hand over a game or a database from a
// sibling program ("PasteGame", "PasteDatabase").
#include "app/shell/rezezivuvezoz.h"

#include <vector>

class BoardParams;
class ClipboardFormats;
class DragDropServer;
class EcoClassifier;
class LoadedEngineManager;
namespace ChessEngine64 {
class BookManager;
class TablebaseAccess;
} // namespace ChessEngine64
class BookParams;
class ClipboardParams;
class D3SettingParams;
class EngineSearchParams;
class GameServerParams;
class Params;
class PlayingParams;
class SavedHTMLParams;
class ServerSettingVariables;
class TableParams;
class TextFileParams;
class TreeParams;

class ChessApp : public RezezIvuveZoz {
public:
    // No paste flag set; becomes the chess-services layer of the process (GetChessApp).
    ChessApp();
    ~ChessApp() override;

    // The chess settings, then the database manager.
    void CreateSettings() override;
    // "PasteGame" and "PasteDatabase" set their flags and are taken; other words are not.
    bool ParseStartWord(const SString& word) override;
    // The base's start window, then the pasted game, or else the pasted database, or else
    // the file named on the command line (opened from the message loop).
    void OpenStartWindow() override;
    // The general functions' factory reset; true.
    bool ResetFactorySettings() override;
    // The chess print settings instead of the plain ones, loaded from the main file.
    void CreatePrintSettings() override;

    // The chess settings, then the chess windows' sets, all loaded from the main file.
    void CreateChessSettings() override;
    // The dialogs' background from the texture library, the program's tablebase access
    // (reading the tables when the chess settings load tablebases), the opening classification, the
    // registry of running engines and the owner of the open books with the engines' message filter,
    // the drag-and-drop server and the clipboard formats.
    void CreateChessGlobals() override;
    // The chess settings; the boards ("ServerBoard" always to the server file) and the
    // windows' sets to the file; the engine-search, play and book sets to the main file.
    void SaveChessSettings(const DirEntry& file) override;
    // The database manager, the engines and books, the classification, the boards and the
    // chess windows' sets with the drag-and-drop server, the clipboard formats and the
    // tablebase library among them, then the chess settings.
    void DeleteChessGlobals() override;

    // --- hooks of the chess-services layer ---
    // Makes the program's database manager (a plain one at this layer).
    virtual void CreateDatabaseManager();
    // The settings file of the 3D board: "3D.ini" in the user data folder.
    virtual DirEntry GetBoardIniFile() const;
    // The text-export settings, or null.
    TextFileParams* GetTextFileParams() const { return textFile_.get(); }

    // The settings sets a factory reset returns to their defaults, in the reset's order: the
    // chess settings, "Board", "ServerBoard", the chess windows' sets, then the base's printer,
    // print, frame and layout sets.
    std::vector<Params*> GetFactoryResetSets() const;
    // The board's settings ("Board"); null outside start-up and shut-down.
    BoardParams* GetBoardSettings() const { return board_.get(); }
    // The analysis board's settings; null outside start-up and shut-down.
    BoardParams* GetAnalyseBoardSettings() const { return analyseBoard_.get(); }
    // The server board's settings ("ServerBoard"); null outside start-up and shut-down.
    BoardParams* GetServerBoardSettings() const { return serverBoard_.get(); }
    // The settings of playing against the engine; null outside start-up and shut-down.
    PlayingParams* GetPlayingParams() const { return playing_.get(); }
    // The clipboard settings; null outside start-up and shut-down.
    ClipboardParams* GetClipboardParams() const { return clipboard_.get(); }
    // The engine search settings; null outside start-up and shut-down.
    EngineSearchParams* GetEngineSearchParams() const { return engineSearch_.get(); }
    // The online settings; null outside start-up and shut-down.
    GameServerParams* GetGameServerParams() const { return gameServer_.get(); }

    // The games and moves in flight between windows; null outside start-up and shut-down.
    DragDropServer* GetDragDropServer() const { return dragDrop_.get(); }
    // The registered clipboard formats; null outside start-up and shut-down.
    const ClipboardFormats* GetClipboardFormats() const { return clipboardFormats_.get(); }

    bool IsPastingGame() const { return pasteGame_; }
    bool IsPastingDatabase() const { return pasteDatabase_; }

protected:
    // The three board sets ("Board", "AnalyseBoard", "ServerBoard"): the product layer makes
    // them with its layout settings; this layer saves and deletes them.
    std::unique_ptr<BoardParams> board_;
    std::unique_ptr<BoardParams> analyseBoard_;
    std::unique_ptr<BoardParams> serverBoard_;
    std::unique_ptr<TextFileParams> textFile_;
    std::unique_ptr<TreeParams> tree_;
    std::unique_ptr<TableParams> table_;
    std::unique_ptr<D3SettingParams> d3Setting_;
    // The online settings model, which the online settings load, save and reset.
    std::unique_ptr<ServerSettingVariables> serverSettings_;
    std::unique_ptr<GameServerParams> gameServer_;
    std::unique_ptr<SavedHTMLParams> savedHtml_;
    std::unique_ptr<ClipboardParams> clipboard_;
    std::unique_ptr<EngineSearchParams> engineSearch_;
    std::unique_ptr<PlayingParams> playing_;
    std::unique_ptr<BookParams> book_;

    // The start window steps aside for the window of the file named on the command line: it is
    // hidden (it shows again when the last other window closes).
    virtual void LeaveStartWindow();

private:
    // Opens the file named on the command line (OpenCommandLineFile); once its game window
    // shows, the start window steps aside.
    long OnCommandLineFile(void*);
    // Asks the edition's texture library for its dialog background and gives it to the
    // dialog factory.
    void HandOverDialogBackground();
    // Creates the tablebase access the searches use, active as "LoadTablebases" says, and
    // installs it for them.
    void StartTablebases();

    std::unique_ptr<EcoClassifier> eco_;
    std::unique_ptr<LoadedEngineManager> engines_;
    std::unique_ptr<ChessEngine64::BookManager> books_;
    std::unique_ptr<DragDropServer> dragDrop_;
    std::unique_ptr<ClipboardFormats> clipboardFormats_;
    std::unique_ptr<ChessEngine64::TablebaseAccess> tablebases_;
    bool pasteGame_ = false;
    bool pasteDatabase_ = false;
};

// The chess-services layer of the process; null when none exists.
ChessApp* GetChessApp();
