#include "app/shell/q11app.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/dbmanager.h"
#include "app/db/database/importparameters.h"
#include "app/db/manager/gameroot.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/playerbase/playerbase.h"
#include "app/db/services/siblingexchange.h"
#include "app/engines/bookmanager.h"
#include "app/engines/loadedenginemanager.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzmainframewnd.h"
#include "app/shell/shellversion.h"
#include "app/shell/startuptrace.h"

namespace {

// Makes a set and records it.
template <typename T, typename... A> std::unique_ptr<T> MakeSet(const char* name, A&&... args) {
    auto set = std::make_unique<T>(std::forward<A>(args)...);
    TraceStartupStep("create", name);
    return set;
}

template <typename T> void DeleteSet(std::unique_ptr<T>& set, const char* name) {
    if (!set)
        return;
    set.reset();
    TraceStartupStep("delete", name);
}

// The application's message filter of the engines: runner replies and the batches of the
// engine readers are handled on the user-interface thread.
long FilterEngineMessages(plat::HWND, plat::UINT message, plat::WPARAM first, plat::LPARAM second) {
    return LoadedEngineManager::FilterMessage(message, first, second) ? 1 : 0;
}

} // namespace

Q11App::Q11App() = default;
Q11App::~Q11App() = default;

std::unique_ptr<ShellVersion> Q11App::CreateEditionDescriptor() {
    return std::make_unique<Quarn11ShellVersion>();
}

std::unique_ptr<RZMainFrameWnd> Q11App::CreateMainFrame() {
    return std::make_unique<RZMainFrameWnd>(*this, GetShellVersion()->GetName());
}

void Q11App::CreateLayoutSettings() {
    layoutParams_ = MakeSet<QuarnLayoutParams>("QuarnLayoutParams");
    layoutParams_->ApplyDesign(GetShellVersion()->GetDefaultDesign());
    layoutParams_->Load(GetMainIniFile());
    board_ = MakeSet<BoardParams>("Board", "Board");
    analyseBoard_ = MakeSet<BoardParams>("AnalyseBoard", "AnalyseBoard");
    serverBoard_ = MakeSet<BoardParams>("ServerBoard", "ServerBoard");
}

void Q11App::CreatePrintSettings() {
    printParams_ = MakeSet<ChessPrintParams>("ChessPrintParams");
    printParams_->Load(GetMainIniFile());
}

std::unique_ptr<RZFrameWinMgr> Q11App::CreateFrameWinMgr() {
    auto frames = std::make_unique<QuarnWinMgr>();
    // The frame-window manager's start: the edition's design, then the stored one, and the
    // boards.
    frames->ApplyEditionDesign();
    frames->LoadLayoutParams();
    board_->Load(GetMainIniFile());
    analyseBoard_->Load(GetMainIniFile());
    serverBoard_->Load(GetServerIniFile());
    return frames;
}

void Q11App::CreateSettings() {
    const DirEntry main = GetMainIniFile();
    chess_ = MakeSet<ChessParams>("ChessParams");
    chess_->Load(main);
    BindChessSettings(chess_.get());
    // The database layer keeps its databases under the settings' game root, takes the supplied
    // keys in the program language and starts key take-overs in "LastCopy".
    SetGameRoot(chess_->GetGameRoot());
    SetSuppliedKeyLanguage(GetFrameParams()->language);
    BindKeyCopyFolder(&chess_->LastCopy);
    BindDatabaseChoiceFolders(&chess_->LastOpen, &chess_->LastOpenDB, &chess_->LastArc,
                              &chess_->LastNew);
    // The player encyclopedia opens the settings' file and searches for one when it is gone.
    PlayerBase::BindSettings(&chess_->PlayerBase,
                             [chess = chess_.get()] { chess->FindPlayerBase(); });
    // A sibling program that took over the work closes this program.
    SiblingSetup sibling = GetSiblingSetup();
    sibling.closeSelf = [this] { CloseMainWindow(); };
    SetSiblingSetup(std::move(sibling));
    ChessParams::SetUserSource(GetFrameParams());
    textFile_ = MakeSet<TextFileParams>("TextFileParams");
    tree_ = MakeSet<TreeParams>("TreeParams");
    table_ = MakeSet<TableParams>("TableParams");
    d3Setting_ = MakeSet<D3SettingParams>("D3SettingParams");
    gameServer_ = MakeSet<GameServerParams>("GameServerParams");
    savedHtml_ = MakeSet<SavedHTMLParams>("SavedHTMLParams");
    clipboard_ = MakeSet<ClipboardParams>("ClipboardParams");
    engineSearch_ = MakeSet<EngineSearchParams>("EngineSearchParams");
    playing_ = MakeSet<PlayingParams>("PlayingParams");
    book_ = MakeSet<BookParams>("BookParams");
    for (Params* set : std::initializer_list<Params*>{
             textFile_.get(), tree_.get(), table_.get(), d3Setting_.get(), gameServer_.get(),
             savedHtml_.get(), clipboard_.get(), engineSearch_.get(), playing_.get(), book_.get()})
        set->Load(main);
    // Imports copy the tree settings into their parameters.
    SetTreeImportSource([tree = tree_.get()] {
        return TreeImportSettings{tree->Length, tree->InclVars, tree->EcoLength};
    });
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    app_ = MakeSet<AppParams>("AppParams", chess_.get(),
                              edition ? edition->GetBookFile() : SString("General.rtg"));
    app_->Load(main);
    analysis_ = MakeSet<AnalysisParams>("AnalysisParams");
    blunderCheck_ = MakeSet<BlunderCheckParams>("BlunderCheckParams");
    corrAnal_ = MakeSet<CorrAnalParams>("CorrAnalParams");
    tournament_ = MakeSet<TournamentParams>("TournamentParams");
    training_ = MakeSet<TrainingParams>("TrainingParams");
    tacticalTraining_ = MakeSet<TacticalTrainingModel>("TacticalTrainingModel");
    for (Params* set :
         std::initializer_list<Params*>{analysis_.get(), blunderCheck_.get(), corrAnal_.get(),
                                        training_.get(), tacticalTraining_.get()})
        set->Load(main);
    if (ShellVersion* edition = GetShellVersion()) {
        RZConfig config(main);
        edition->LoadOwnSettings(config);
        edition->ReadGuiVersion(config);
    }
}

void Q11App::SaveSettings() {
    const DirEntry main = GetMainIniFile();
    app_->Save(main);
    if (ShellVersion* edition = GetShellVersion()) {
        RZConfig config(main);
        edition->SaveOwnSettings(config);
        edition->WriteGuiVersion(config);
        TraceStartupStep("save", "VersionGroups");
    }
    chess_->Save(main);
    board_->Save(main);
    analyseBoard_->Save(main);
    serverBoard_->Save(GetServerIniFile());
    for (Params* set : std::initializer_list<Params*>{
             textFile_.get(), tree_.get(), table_.get(), d3Setting_.get(), gameServer_.get(),
             savedHtml_.get(), clipboard_.get(), engineSearch_.get(), playing_.get(), book_.get(),
             analysis_.get(), blunderCheck_.get(), corrAnal_.get(), training_.get(),
             tacticalTraining_.get()})
        set->Save(main);
}

void Q11App::CreateManagers() {
    // The registry of running engines and the owner of the open books; engine replies reach
    // them through the application's message filters.
    engines_ = std::make_unique<LoadedEngineManager>();
    books_ = std::make_unique<ChessEngine64::BookManager>();
    AddMessageFilter(&FilterEngineMessages);
}

void Q11App::DeleteManagers() {
    RemoveMessageFilter(&FilterEngineMessages);
    engines_.reset();
    books_.reset();
    // The product's objects first, then the chess layer's.
    DeleteSet(app_, "AppParams");
    DeleteSet(analysis_, "AnalysisParams");
    DeleteSet(blunderCheck_, "BlunderCheckParams");
    DeleteSet(corrAnal_, "CorrAnalParams");
    DeleteSet(tournament_, "TournamentParams");
    DeleteSet(training_, "TrainingParams");
    DeleteSet(tacticalTraining_, "TacticalTrainingModel");
    BindKeyCopyFolder(nullptr);
    BindDatabaseChoiceFolders(nullptr, nullptr, nullptr, nullptr);
    PlayerBase::BindSettings(nullptr, nullptr);
    SiblingSetup sibling = GetSiblingSetup();
    sibling.closeSelf = nullptr;
    SetSiblingSetup(std::move(sibling));
    ChessParams::SetUserSource(nullptr);
    BindChessSettings(nullptr);
    DeleteSet(chess_, "ChessParams");
    DeleteSet(board_, "Board");
    DeleteSet(analyseBoard_, "AnalyseBoard");
    DeleteSet(serverBoard_, "ServerBoard");
    DeleteSet(textFile_, "TextFileParams");
    SetTreeImportSource(nullptr);
    DeleteSet(tree_, "TreeParams");
    DeleteSet(table_, "TableParams");
    DeleteSet(d3Setting_, "D3SettingParams");
    DeleteSet(gameServer_, "GameServerParams");
    DeleteSet(savedHtml_, "SavedHTMLParams");
    DeleteSet(clipboard_, "ClipboardParams");
    DeleteSet(engineSearch_, "EngineSearchParams");
    DeleteSet(playing_, "PlayingParams");
    DeleteSet(book_, "BookParams");
}

bool Q11App::ResetFactorySettings() {
    // Message 774 asks whether every setting goes back to its factory value.
    constexpr std::int32_t kResetQuestion = 774;
    constexpr plat::UINT kYesNo = 4;
    constexpr int kYes = 6;
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback)
        return false;
    SString question("Reset every setting to its factory value?");
    if (ProgramMessageManager* messages = GetProgramMessageManager()) {
        const SString text = messages->GetText(kResetQuestion);
        if (text.Len() > 0 && text != SString("NOTEXT"))
            question = text;
    }
    if (feedback->AskQuestion(question, GetShellVersion()->GetName(), kYesNo) != kYes)
        return false;
    feedback->ShowHourGlass(true);
    // The base and chess layers' sets ("AnalyseBoard" keeps its values).
    for (Params* set : std::initializer_list<Params*>{
             chess_.get(), board_.get(), serverBoard_.get(), textFile_.get(), tree_.get(),
             table_.get(), d3Setting_.get(), gameServer_.get(), savedHtml_.get(), clipboard_.get(),
             book_.get(), playing_.get(), engineSearch_.get(), printerSetup_.get(),
             printParams_.get(), frameParams_.get(), layoutParams_.get(), keyboardTable_.get()})
        set->SetDefaults();
    ++frameParams_->life;
    feedback->ShowHourGlass(false);
    // The product's sets.
    for (Params* set : std::initializer_list<Params*>{
             app_.get(), analysis_.get(), blunderCheck_.get(), corrAnal_.get(), layoutParams_.get(),
             tournament_.get(), training_.get(), tacticalTraining_.get()})
        set->SetDefaults();
    DirEntry rating(GetUserDataFolder());
    rating += DirEntry(SString("rating.dat"));
    rating.Kill();
    return true;
}
