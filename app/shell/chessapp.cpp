/*
 * Builds, loads, saves and tears down the settings sets and services of the chess layer, and acts
 * on the start words and the command-line file. The objects belong to unique_ptr members, while
 * other modules get raw pointers or callbacks to them through static Bind, Install and Set calls.
 * DeleteChessGlobals therefore withdraws those links as well as deleting the objects. The start
 * words merely set flags, which OpenStartWindow reads later, so parsing has to come first.
 */
#include "app/shell/chessapp.h"

#include "app/chess/ecoclassifier.h"
#include "app/core/window/asynccaller.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/database/importparameters.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/options/serversettingvariables.h"
#include "app/engines/bookmanager.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tablebaseaccess.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "app/online/chat/chatsettings.h"
#include "app/online/cues/onlinesounds.h"
#include "app/settings/chessparams.h"
#include "app/settings/enginesearchparams.h"
#include "app/settings/gameserverparams.h"
#include "app/settings/treeparams.h"
#include "app/shell/commandlinefile.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/laterservices.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/window/window.h"

#include <initializer_list>

namespace {

// Not owning: the constructor stores the object here and the destructor clears it.
ChessApp* chessServices = nullptr;

// The application's message filter of the engines: runner replies and the batches of the
// engine readers are handled on the user-interface thread.
long FilterEngineMessages(plat::HWND, plat::UINT message, plat::WPARAM first, plat::LPARAM second) {
    return LoadedEngineManager::FilterMessage(message, first, second) ? 1 : 0;
}

} // namespace

ChessApp* GetChessApp() {
    return chessServices;
}

ChessApp::ChessApp() {
    chessServices = this;
}

void ChessApp::CreateChessGlobals() {
    RezezIvuveZoz::CreateChessGlobals();
    HandOverDialogBackground();
    StartTablebases();
    eco_ = Make<EcoClassifier>("EcoClassifier");
    engines_ = Make<LoadedEngineManager>("LoadedEngineManager");
    books_ = Make<ChessEngine64::BookManager>("BookManager");
    // Registered once the engine manager exists; DeleteChessGlobals removes it before deleting
    // that manager, so no engine message is filtered in between.
    AddMessageFilter(&FilterEngineMessages);
    dragDrop_ = Make<DragDropServer>("DragDropServer");
    clipboardFormats_ = Make<ClipboardFormats>("ClipboardFormats");
}

void ChessApp::StartTablebases() {
    const ChessParams* chess = GetChessParams();
    // Without chess settings the flag is false. The access object is made in either case, so
    // Install has an object to hand out.
    tablebases_ =
        Make<ChessEngine64::TablebaseAccess>("Tablebases", chess && chess->LoadTablebases);
    // Install receives a raw pointer and tablebases_ stays the owner, so Install(nullptr) must
    // come before the object is deleted.
    ChessEngine64::TablebaseAccess::Install(tablebases_.get());
}

void ChessApp::HandOverDialogBackground() {
    // Asked first, so that without a dialog factory the texture library is not opened at all.
    FrameWorkDialogs* dialogs = GetDialogFactory();
    if (!dialogs)
        return;
    // The front is opened for this one question only.
    const TextureLibrary library(GetBoardTextureLibraryName());
    dialogs->SetDialogBackground(library.GetDialogBackgroundTexture());
}

ChessApp::~ChessApp() {
    // The comparison protects a newer object: if A and then B were constructed, destroying A
    // leaves B registered.
    if (chessServices == this)
        chessServices = nullptr;
    // Without DeleteChessGlobals the model goes with this object: no set may reach it after.
    if (serverSettings_) {
        // DeleteChessGlobals resets serverSettings_, so this branch runs just when it was not
        // called. The members still exist here, as they are destroyed after this body.
        ChatSettings::Bind(nullptr, nullptr);
        OnlineSounds::Bind(nullptr, nullptr);
        GameServerParams::BindSettingsModel(nullptr);
    }
}

void ChessApp::CreateSettings() {
    RezezIvuveZoz::CreateSettings();
    // A virtual call, so a derived layer can supply its own manager at this point of the start.
    CreateDatabaseManager();
}

bool ChessApp::ParseStartWord(const SString& word) {
    if (word == SString("PasteGame")) {
        pasteGame_ = true;
        return true;
    }
    if (word == SString("PasteDatabase")) {
        pasteDatabase_ = true;
        return true;
    }
    return false;
}

void ChessApp::OpenStartWindow() {
    RezezIvuveZoz::OpenStartWindow();
    RZFrameWinMgr* frames = GetFrameWinMgr();
    if (!frames)
        return;
    // At most one of the three starts happens. With both paste flags set the game wins, and a file
    // on the command line is ignored as soon as either flag is set. The file is posted rather than
    // opened here, so this method returns before the opening begins.
    if (pasteGame_)
        frames->StartWithPastedGame();
    else if (pasteDatabase_)
        frames->StartWithPastedDatabase();
    else if (GetCommandLineInfo().fileToOpen.Len() > 0)
        if (AsyncCaller* caller = GetAsyncCaller())
            caller->PostMemberCall(this, static_cast<Link::Function>(&ChessApp::OnCommandLineFile),
                                   nullptr);
}

long ChessApp::OnCommandLineFile(void*) {
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    // The start window is hidden for kOpened alone; after any other outcome it stays, so the user
    // is not left without a window.
    if (frames && OpenCommandLineFile(*frames, GetCommandLineInfo().fileToOpen) ==
                      CommandLineFileOutcome::kOpened)
        LeaveStartWindow();
    return 0;
}

void ChessApp::LeaveStartWindow() {
    if (const plat::HWND main = GetMainFrameHandle())
        plat::ShowWindow(main, plat::SW_HIDE);
}

bool ChessApp::ResetFactorySettings() {
    // The result is true even when there are no general functions and nothing was reset.
    if (GeneralFunctions* functions = GetGeneralFunctions())
        functions->ResetFactorySettings();
    return true;
}

void ChessApp::CreatePrintSettings() {
    // The member is inherited, so code that works through the base's print settings gets the chess
    // set.
    printParams_ = Make<ChessPrintParams>("ChessPrintParams");
    printParams_->Load(GetMainIniFile());
}

void ChessApp::CreateChessSettings() {
    RezezIvuveZoz::CreateChessSettings();
    textFile_ = Make<TextFileParams>("TextFileParams");
    tree_ = Make<TreeParams>("TreeParams");
    table_ = Make<TableParams>("TableParams");
    d3Setting_ = Make<D3SettingParams>("D3SettingParams");
    serverSettings_ = std::make_unique<ServerSettingVariables>();
    // The model is bound before the online settings are made, because their Load below fills it.
    GameServerParams::BindSettingsModel(serverSettings_.get());
    gameServer_ = Make<GameServerParams>("GameServerParams");
    // The chat reads its switches from both, each time it needs them.
    ChatSettings::Bind(gameServer_.get(), serverSettings_.get());
    OnlineSounds::Bind(gameServer_.get(), serverSettings_.get());
    savedHtml_ = Make<SavedHTMLParams>("SavedHTMLParams");
    clipboard_ = Make<ClipboardParams>("ClipboardParams");
    engineSearch_ = Make<EngineSearchParams>("EngineSearchParams");
    playing_ = Make<PlayingParams>("PlayingParams");
    book_ = Make<BookParams>("BookParams");
    // Loading waits until all ten sets exist, so none needs a null check here. The boards are not
    // in the list, as a derived layer makes them.
    const DirEntry main = GetMainIniFile();
    for (Params* set : std::initializer_list<Params*>{
             textFile_.get(), tree_.get(), table_.get(), d3Setting_.get(), gameServer_.get(),
             savedHtml_.get(), clipboard_.get(), engineSearch_.get(), playing_.get(), book_.get()})
        set->Load(main);
    // The opening-tree panes draw with the program's tree settings.
    BindTreeSettings(tree_.get());
    // Imports copy the tree settings into their parameters.
    SetTreeImportSource([tree = tree_.get()] {
        // The lambda keeps a raw pointer and reads the fields at each call, so a changed setting
        // applies to the next import. It must be withdrawn before tree_ is deleted.
        return TreeImportSettings{tree->Length, tree->InclVars, tree->EcoLength};
    });
    // Every main engine reports what the engine search switches ask for: refutations, the
    // piece-to history and the piece-move history the play board animates as the engine's line.
    LocalEngineManager::SetSearchSwitchesSource(
        [search = engineSearch_.get()](std::array<bool, 3>& switches) {
            // The order is fixed by position: with just Refutations on, the array is {true, false,
            // false}.
            switches = {search->Refutations, search->HistPieceTo, search->HistPieceMv};
            return true;
        });
}

void ChessApp::SaveChessSettings(const DirEntry& file) {
    RezezIvuveZoz::SaveChessSettings(file);
    // Any board may be null here, since this layer does not create them.
    if (board_)
        board_->Save(file);
    if (analyseBoard_)
        analyseBoard_->Save(file);
    // The playing server's board belongs with the server's settings, whatever the file.
    if (serverBoard_)
        serverBoard_->Save(GetServerIniFile());
    for (Params* set : std::initializer_list<Params*>{textFile_.get(), tree_.get(), table_.get(),
                                                      d3Setting_.get(), gameServer_.get(),
                                                      savedHtml_.get(), clipboard_.get()})
        if (set)
            set->Save(file);
    // These three ignore the file passed in: saving to another file leaves them out of it and
    // updates the main file instead.
    const DirEntry main = GetMainIniFile();
    for (Params* set :
         std::initializer_list<Params*>{engineSearch_.get(), playing_.get(), book_.get()})
        if (set)
            set->Save(main);
}

void ChessApp::DeleteChessGlobals() {
    // The database manager goes first, while the settings and services are still there.
    SetDBManager(nullptr);
    TraceStartupStep("delete", "DBManager");
    RemoveMessageFilter(&FilterEngineMessages);
    Delete(engines_, "LoadedEngineManager");
    Delete(books_, "BookManager");
    Delete(eco_, "EcoClassifier");
    // Unbinds the board settings if they are this object's own; a binding to another set is left
    // alone.
    if (GetBoardSettings() == board_.get())
        BindBoardSettings(nullptr);
    Delete(board_, "Board");
    Delete(analyseBoard_, "AnalyseBoard");
    Delete(serverBoard_, "ServerBoard");
    Delete(textFile_, "TextFileParams");
    // Both links lead to the tree settings, so they are cut before tree_ is deleted.
    SetTreeImportSource(nullptr);
    BindTreeSettings(nullptr);
    Delete(tree_, "TreeParams");
    Delete(table_, "TableParams");
    Delete(d3Setting_, "D3SettingParams");
    Delete(dragDrop_, "DragDropServer");
    Delete(clipboardFormats_, "ClipboardFormats");
    // The chat and the sounds hold pointers to both online objects, so they let go first. The
    // online settings are then deleted while their model is still bound, and the model itself goes
    // last.
    ChatSettings::Bind(nullptr, nullptr);
    OnlineSounds::Bind(nullptr, nullptr);
    Delete(gameServer_, "GameServerParams");
    GameServerParams::BindSettingsModel(nullptr);
    serverSettings_.reset();
    Delete(savedHtml_, "SavedHTMLParams");
    Delete(clipboard_, "ClipboardParams");
    ChessEngine64::TablebaseAccess::Install(nullptr);
    Delete(tablebases_, "Tablebases");
    // The source captured a raw pointer to the engine search settings and would dangle after the
    // next line.
    LocalEngineManager::SetSearchSwitchesSource(nullptr);
    Delete(engineSearch_, "EngineSearchParams");
    Delete(playing_, "PlayingParams");
    Delete(book_, "BookParams");
    // The base's globals were created first and are deleted last.
    RezezIvuveZoz::DeleteChessGlobals();
}

void ChessApp::CreateDatabaseManager() {
    // Ownership passes to the global holder, so this class has no member for it;
    // SetDBManager(nullptr) lets it go.
    SetDBManager(std::make_unique<DBManager>());
    TraceStartupStep("create", "DBManager");
}

std::vector<Params*> ChessApp::GetFactoryResetSets() const {
    std::vector<Params*> sets{GetChessParams(),    board_.get(),        serverBoard_.get(),
                              textFile_.get(),     tree_.get(),         table_.get(),
                              d3Setting_.get(),    gameServer_.get(),   savedHtml_.get(),
                              clipboard_.get(),    book_.get(),         playing_.get(),
                              engineSearch_.get(), printerSetup_.get(), printParams_.get(),
                              frameParams_.get(),  layoutParams_.get()};
    // Sets that do not exist drop out, so a caller can use each entry without a null check. The
    // pointers stay owned by the application and become invalid once the sets are deleted.
    std::erase(sets, nullptr);
    return sets;
}

DirEntry ChessApp::GetBoardIniFile() const {
    DirEntry file = GetUserDataFolder();
    file += DirEntry(SString("3D.ini"));
    return file;
}
