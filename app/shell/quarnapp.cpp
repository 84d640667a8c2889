/*
 * Carries the product through its run, from settings to managers to the start window, and takes it
 * down again in an order that respects who points at whom. CreateSettings loads the sets and lets
 * the edition fill gaps in the chess settings, CreateManagers builds the services on top of them,
 * SaveSettings writes the sets back, and DeleteManagers unbinds and deletes. Objects are owned
 * here by unique pointers, while other modules get bare pointers through Bind and Set calls that
 * must be cleared before the owner goes. Two jobs are put off until needed: copying the shipped
 * opening book and making the talking opponent.
 */
#include "app/shell/quarnapp.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/dbservices/recentmanager.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/settings/tacticaltrainingvariables.h"
#include "app/shell/commands/quarngeneralfunctions.h"
#include "app/shell/edition/editionselection.h"
#include "app/shell/frames/chessframedialogs.h"
#include "app/shell/laterservices.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/shellversion.h"
#include "app/sound/soundtalkoutput.h"
#include "platform/system/filesystem.h"
#include "platform/system/module.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <vector>

namespace {

// Set by the constructor and cleared by the destructor, so GetQuarnApp and GetQuarnRecentManager
// can be called at any time but may return null.
QuarnApp* productLayer = nullptr;

// The notice of the tournament edition at start.
constexpr std::int32_t kMsgTournamentEdition = 50102;
// The warning that the computer has too little memory, and the least memory it wants.
constexpr std::int32_t kMsgTooLittleMemory = 50192;
// In kilobytes and compared with "less than": 13999 brings the warning, 14000 does not.
constexpr std::uint32_t kProductLeastMemoryKB = 14000;

// The engines folder of a program folder: "Engines" beside it, or inside it when the program
// folder lies at the top of the file system.
std::filesystem::path EnginesFolderOf(const std::filesystem::path& programFolder) {
    // "/opt/prog/bin" has the parent "/opt/prog" and gives "/opt/prog/Engines". For "/prog" the
    // parent is the root itself, so the folder goes inside: "/prog/Engines". A relative "prog" has
    // an empty parent and gives "prog/Engines".
    const std::filesystem::path parent = programFolder.parent_path();
    const bool oneLevel = parent.empty() || parent == programFolder.root_path();
    return (oneLevel ? programFolder : parent) / "Engines";
}

// The files of an opening book: the positions, the split bitmask and the page index.
constexpr const char* kBookExtensions[] = {".rtg", ".rtb", ".rto"};

// The shipped opening book of the name in the resource folder's "Books"; empty when the
// program ships no such book (one of its files is missing).
std::filesystem::path ShippedBook(const SString& name) {
    const std::string resources = plat::GetResourceFolder();
    if (resources.empty())
        return {};
    const std::filesystem::path source = std::filesystem::path(resources) / "Books" / name.GetStr();
    // The error code overload keeps a missing or unreadable file from throwing; it simply counts
    // as not there. The extension is replaced, not appended, so "General.rtg" is checked as
    // "General.rtg", "General.rtb" and "General.rto".
    std::error_code error;
    for (const char* extension : kBookExtensions)
        if (!std::filesystem::is_regular_file(
                std::filesystem::path(source).replace_extension(extension), error))
            return {};
    return source;
}

// Copies the shipped opening book to the copy's path (the user's book folder), where the
// user's learning and editing may change it; false when a file cannot be copied (no part of it
// is left then). Each file is copied under a name of its own and then renamed, the positions
// file last, so that a copy broken off (the program ended meanwhile) is never taken for the
// book at the next start.
bool InstallShippedBook(const std::filesystem::path& source, const std::filesystem::path& copy) {
    std::error_code error;
    std::filesystem::create_directories(copy.parent_path(), error);
    // The suffix is appended after the real extension, giving "General.rtg.part", so the three
    // unfinished files keep different names. The path is taken by value, so the caller's path
    // stays unchanged.
    const auto part = [](std::filesystem::path file) { return file += ".part"; };
    // Removes both the final and the unfinished names, because a failure in the rename pass can
    // leave some files under each. Removing a file that does not exist is no error, so this can
    // run at any stage. It overwrites the shared error code, so callers must test that before
    // calling it.
    const auto removeAll = [&] {
        for (const char* made : kBookExtensions) {
            const std::filesystem::path file = std::filesystem::path(copy).replace_extension(made);
            std::filesystem::remove(file, error);
            std::filesystem::remove(part(file), error);
        }
    };
    // First pass: all three files must be copied before any gets its final name. A ".part" file
    // left by an earlier broken run is overwritten.
    for (const char* extension : kBookExtensions) {
        const std::filesystem::path from =
            std::filesystem::path(source).replace_extension(extension);
        const std::filesystem::path to = std::filesystem::path(copy).replace_extension(extension);
        if (!std::filesystem::copy_file(from, part(to),
                                        std::filesystem::copy_options::overwrite_existing, error)) {
            removeAll();
            return false;
        }
        // An installed program's files may be read-only; the user's copy is the user's to change.
        std::filesystem::permissions(part(to), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, error);
    }
    // The positions file (the first extension) names the book: it comes last.
    for (auto extension = std::rbegin(kBookExtensions); extension != std::rend(kBookExtensions);
         ++extension) {
        const std::filesystem::path to = std::filesystem::path(copy).replace_extension(*extension);
        // Source and target lie in the same folder, so this renames without copying data. The
        // reversed order is ".rto", ".rtb", ".rtg"; if the second fails, the ".rto" already
        // renamed is removed again as well.
        std::filesystem::rename(part(to), to, error);
        if (error) {
            removeAll();
            return false;
        }
    }
    return true;
}

} // namespace

QuarnApp* GetQuarnApp() {
    return productLayer;
}

RecentManager* GetQuarnRecentManager() {
    return productLayer ? productLayer->GetRecentManager() : nullptr;
}

// The latest object made becomes the process's product layer.
QuarnApp::QuarnApp() {
    productLayer = this;
}

// The test matters when a second object has taken the place meanwhile: destroying the older one
// must not clear the newer one's entry.
QuarnApp::~QuarnApp() {
    if (productLayer == this)
        productLayer = nullptr;
}

// Edition words are tried before the mode words, so a word that names an edition never reaches the
// comparisons below.
bool QuarnApp::ParseStartWord(const SString& word) {
    const auto* current = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    if (current && current->AllowsEditionSwitch()) {
        if (std::unique_ptr<ShellVersion> named = CreateEditionByWord(word)) {
            // The descriptor that "current" points to is replaced here, so it must not be used
            // after this call.
            ReplaceShellVersion(std::move(named));
            return true;
        }
    }
    if (word == SString("engine"))
        startMode_ = kStartEngine;
    else if (word == SString("login"))
        startMode_ = kStartLogin;
    else if (word == SString("database"))
        startMode_ = kStartDatabase;
    // The test reads the stored mode, not just this word's result. After "database", a following
    // word such as "xyz" leaves the mode at kStartDatabase and is taken here without reaching the
    // chess layer.
    if (startMode_ != kStartNone)
        return true;
    return ChessApp::ParseStartWord(word);
}

// The leading "::" picks the free function; without it the method would call itself without end.
void QuarnApp::CreateDatabaseManager() {
    ::CreateDatabaseManager();
    TraceStartupStep("create", "DBManager");
}

// Needs the frame settings to exist, since the language comes from them. The language is set for
// all strings first, then handed to the catalogs along with the edition's product word.
std::unique_ptr<ProgramMessageManager> QuarnApp::CreateMessageManager() {
    SString::SetLanguage(frameParams_->language);
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    return std::make_unique<QuarnMessageManager>(
        frameParams_->language, edition ? edition->GetProductWord() : SString("Ardenix"));
}

// The order matters. The chess settings come first because AppParams is built on them, and app_
// must be loaded before the edition's values are taken, since the default database path reads its
// CDDrive and the book search goes through it.
void QuarnApp::CreateSettings() {
    ChessApp::CreateSettings();
    const DirEntry main = GetMainIniFile();
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    app_ = Make<AppParams>("AppParams", GetChessParams(),
                           edition ? edition->GetBookFile() : SString("General.rtg"));
    app_->Load(main);
    if (ShellVersion* own = GetShellVersion()) {
        // The store lives only inside this block, so it is gone before the sets below read the
        // same file.
        RZConfig config(main);
        own->LoadOwnSettings(config);
    }
    TakeEditionEngineAndBook();
    analysis_ = Make<AnalysisParams>("AnalysisParams");
    // The binding passes a bare pointer while analysis_ keeps the ownership; DeleteManagers
    // therefore binds null before it deletes the set. The same holds for the other bound sets
    // here.
    BindAnalysisSettings(analysis_.get());
    blunderCheck_ = Make<BlunderCheckParams>("BlunderCheckParams");
    BindBlunderCheckSettings(blunderCheck_.get());
    corrAnal_ = Make<CorrAnalParams>("CorrAnalParams");
    BindCorrAnalSettings(corrAnal_.get());
    tournament_ = Make<TournamentParams>("TournamentParams");
    training_ = Make<TrainingParams>("TrainingParams");
    BindTrainingDatabases(&training_->Openings, &training_->Endgames);
    // The default belongs to the class, not to an object, so it is set before the object is made
    // and before its stored values are loaded. Finding it needs both the chess settings and app_.
    TacticalTrainingVariables::SetDefaultDatabase(GetDefaultTrainingDatabase());
    tacticalTraining_ = Make<TacticalTrainingVariables>("TacticalTrainingVariables");
    for (Params* set : std::initializer_list<Params*>{analysis_.get(), blunderCheck_.get(),
                                                      corrAnal_.get(), training_.get()})
        set->Load(main);
    tacticalTraining_->Load(GetTacticalTrainingFile());
}

// The engine names are overwritten at each start, so they follow the edition. The last database
// and the current book are replaced only when they no longer exist, which keeps the user's own
// choice.
void QuarnApp::TakeEditionEngineAndBook() {
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    ChessParams* chess = GetChessParams();
    if (!edition || !chess)
        return;
    chess->defaultEngine = edition->GetDefaultEngineName();
    chess->editionEngine = edition->GetEngineFile();
    if (!IsExistingDatabase(chess->LastOpenDB))
        chess->LastOpenDB = GetDefaultDatabasePath();
    if (chess->CurrBook.IsExistingFile())
        return;
    DirEntry book = chess->GameRoot;
    book += DirEntry(SString("Books"));
    book += DirEntry(edition->GetBookFile());
    // The book's path as the file system names it, so that the panes show the book's name.
    const std::filesystem::path copy(plat::ToLinuxPath(book.GetFull().GetStr()));
    const DirEntry named(SString(copy.c_str()));
    if (book.IsExistingFile()) {
        chess->CurrBook = named;
        return;
    }
    // The shipped book (a few megabytes) is copied when the current book is first read (a
    // game window's book pane), or at the end of the run when nothing read it: the start window
    // shows no book, and the copy would only lengthen the start.
    if (const std::filesystem::path shipped = ShippedBook(edition->GetBookFile());
        !shipped.empty()) {
        // The setting names the copy before the file exists, so the old value is kept for
        // FinishBookInstall to put back should the copy fail.
        bookBeforeInstall_ = chess->CurrBook;
        chess->CurrBook = named;
        // A deferred task starts no thread: the copy runs inside get(), on the thread that calls
        // it, and would not run at all without that call. Both paths are captured by value because
        // the locals are gone by then.
        bookInstall_ = std::async(std::launch::deferred,
                                  [shipped, copy] { return InstallShippedBook(shipped, copy); });
        chess->SetCurrBookPreparation([this] { FinishBookInstall(); });
        return;
    }
    if (const SString found = app_->FindOpeningBook(); found.Len() > 0)
        chess->CurrBook = DirEntry(found);
}

// Can be reached from the chess settings' preparation hook and from SaveSettings. get() uses up
// the future, so valid() is false afterwards and a second call returns at once.
void QuarnApp::FinishBookInstall() {
    if (!bookInstall_.valid())
        return;
    ChessParams* chess = GetChessParams();
    if (chess)
        chess->SetCurrBookPreparation({});
    // get() stands on the left so that the copy is made even without chess settings. A successful
    // copy needs nothing more, as the current book already names it.
    if (bookInstall_.get() || !chess)
        return;
    chess->CurrBook = bookBeforeInstall_;
    if (const SString found = app_ ? app_->FindOpeningBook() : SString(); found.Len() > 0)
        chess->CurrBook = DirEntry(found);
}

DirEntry QuarnApp::GetTacticalTrainingFile() const {
    DirEntry file = GetUserDataFolder();
    file += DirEntry(SString("TacticalTraining.rzini"));
    return file;
}

// Uses app_ when it exists, so a path asked for before the general settings are loaded ignores the
// disc. Backslashes in the edition's relative path become slashes: "Bases\Main" turns into
// "Bases/Main".
DirEntry QuarnApp::GetDefaultDatabasePath() const {
    const auto* edition = dynamic_cast<const ChessShellVersion*>(GetShellVersion());
    std::string relative = edition ? edition->GetDefaultDatabase().GetStr() : "Work";
    std::replace(relative.begin(), relative.end(), '\\', '/');
    DirEntry path;
    if (app_ && app_->CDDrive.Len() > 0)
        path = DirEntry(app_->CDDrive);
    else if (const ChessParams* chess = GetChessParams())
        path = chess->GameRoot;
    path += DirEntry(SString(relative.c_str()));
    return path;
}

DirEntry QuarnApp::GetDefaultTrainingDatabase() const {
    const DirEntry edition = GetDefaultDatabasePath();
    if (IsExistingDatabase(edition))
        return edition;
    const ChessParams* chess = GetChessParams();
    if (chess == nullptr)
        return DirEntry();
    const std::filesystem::path bases =
        std::filesystem::path(plat::ToLinuxPath(chess->GameRoot.GetFull().GetStr())) / "Bases";
    // With the error code, a missing "Bases" folder gives an empty loop instead of an exception.
    std::error_code failed;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(bases, failed))
        if (entry.path().extension() == ".rzh")
            found.push_back(entry.path());
    if (found.empty())
        return DirEntry();
    // Directory order is not fixed, so the smallest path is taken to make the choice repeatable:
    // of "b.rzh" and "a.rzh" it is "a.rzh", whichever is listed first.
    return DirEntry(SString(std::min_element(found.begin(), found.end())->string().c_str()));
}

// The edition's design is applied before the stored layout is loaded, so stored values win. The
// board sets are only made here; CreateFrameWinMgr loads them and so must run later.
void QuarnApp::CreateLayoutSettings() {
    layoutParams_ = Make<QuarnLayoutParams>("QuarnLayoutParams");
    layoutParams_->ApplyDesign(GetShellVersion()->GetDefaultDesign());
    layoutParams_->Load(GetMainIniFile());
    // The edition's values are static to the board classes and have to be in place before the
    // first BoardParams is made.
    TakeEditionBoardValues();
    board_ = Make<BoardParams>("Board", SString("Board"));
    BindBoardSettings(board_.get());
    analyseBoard_ = Make<BoardParams>("AnalyseBoard", SString("AnalyseBoard"));
    analyseBoard_->allow3D = false;
    serverBoard_ = Make<BoardParams>("ServerBoard", SString("ServerBoard"));
}

void QuarnApp::TakeEditionBoardValues() {
    const auto* edition = dynamic_cast<const ChessShellVersion*>(GetShellVersion());
    if (!edition)
        return;
    BoardEditionValues values;
    values.whitePieceColor = edition->GetWhitePieceColor();
    values.blackPieceColor = edition->GetBlackPieceColor();
    values.lightSquareColor = edition->GetLightSquareColor();
    values.darkSquareColor = edition->GetDarkSquareColor();
    values.shadow = edition->GetBoardShadow();
    values.rounded = edition->UsesRoundedBoard();
    values.backgroundKind = edition->GetBoardBackgroundKind();
    values.backgroundColor = edition->GetBoardBackgroundColor();
    values.backgroundTexture = edition->GetBoardBackgroundTexture();
    BoardParams::SetEditionValues(values);
    D3SceneryParams::SetEditionDesign(edition->GetMaterial3D());
}

std::unique_ptr<RZFrameWinMgr> QuarnApp::CreateFrameWinMgr() {
    auto frames = std::make_unique<QuarnWinMgr>();
    // The frame-window manager's start: the edition's design, then the stored one, and the
    // boards.
    frames->ApplyEditionDesign();
    frames->LoadLayoutParams();
    // The main and analysis boards share the main settings file, while the server board has a file
    // of its own.
    board_->Load(GetMainIniFile());
    analyseBoard_->Load(GetMainIniFile());
    serverBoard_->Load(GetServerIniFile());
    return frames;
}

// The talking opponent's folders with the user's language, and the user's names for its
// sentences.
void QuarnApp::InstallChatterSetup() {
    const FrameParams* frame = GetFrameParams();
    if (frame == nullptr)
        return;
    // Starts from the program's standard setup and replaces just the language folder and the
    // user's details. Without a chatter folder the language folder stays as it was.
    ChatterSetup setup = ChatterSetup::OfProgram();
    if (!setup.chatterFolder.empty()) {
        DirEntry language(SString(setup.chatterFolder.c_str()));
        frame->GetLanguageFolder(language, -1);
        setup.languageFolder = language.GetFull().GetStr();
    }
    setup.firstName = frame->UserFirst.GetStr();
    setup.lastName = frame->UserLast.GetStr();
    setup.town = frame->userTown.GetStr();
    setup.male = frame->male;
    ChatterSetup::InstallForProgram(setup);
}

// The new setup is installed before the old opponent is deleted, so the one GetChatter makes next
// finds it. Only the folder part of the phrase file's path is used.
void QuarnApp::RestartChatter(const DirEntry& phraseFile) {
    ChatterSetup setup = ChatterSetup::OfProgram();
    setup.talkFolder = phraseFile.GetPath().GetFull().GetStr();
    ChatterSetup::InstallForProgram(setup);
    if (chatter_)
        Delete(chatter_, "Chatter");
    GetChatter();
}

// Every request goes through the flag, so no opponent is made before its setup is installed or
// after the shut-down has begun.
Chatter* QuarnApp::GetChatter() {
    if (!chatter_ && chatterAvailable_)
        chatter_ = Make<Chatter>("Chatter");
    return chatter_.get();
}

void QuarnApp::CreateManagers() {
    ChessApp::CreateManagers();
    userLevel_ = Make<UserLevel>("UserLevel");
    if (const ShellVersion* edition = GetShellVersion())
        ShowPicture(nullptr, edition->GetStartPicture());
    eloResults_ = Make<EloResultLists>("EloResultLists");
    InstallChatterSetup();
    // Set only once the setup is installed, because the first GetChatter call may come at any
    // moment from here on.
    chatterAvailable_ = true;
    devices_ = Make<ExternalDeviceManager>("ExternalDeviceManager");
    const ChessParams* chess = GetChessParams();
    soundEffects_ = Make<GameSoundEffects>("GameSoundEffects", chess && chess->MoveSound);
    sounds_ = Make<SoundManager>("SoundManager", GetMainFrameHandle());
    // Holds a reference to the sound manager, so it is made after it and must be destroyed before
    // it.
    talkOutput_ = std::make_unique<SoundTalkOutput>(*sounds_);
    music_ = Make<BackgroundMusic>("BackgroundMusic", GetMainFrameHandle());
    // The recent lists keep a store of their own: the settings file is written whole, and a
    // store held for the whole run would write back stale values of the other sets.
    DirEntry recentFile = GetUserDataFolder();
    recentFile += DirEntry(SString("Recent.ini"));
    recentSettings_ = std::make_unique<RZConfig>(recentFile);
    // Works on the store made just above by reference; recentSettings_ must outlive it.
    recent_ = Make<RecentManager>("RecentManager", *recentSettings_);
    recent_->SetMaxDatabases(kMaxRecentDatabases);
    links_ = Make<QuarnLinkManager>("QuarnLinkManager");
    generalFunctions_ = Make<QuarnGeneralFunctions>("QuarnGeneralFunctions");
    // Registers a bare pointer for the rest of the program; the shut-down resets it to null before
    // the object is deleted. The chess-frame dialogs follow the same pattern.
    SetGeneralFunctions(generalFunctions_.get());
    chessFrameDialogs_ = Make<QuarnChessFrameDialogs>("QuarnChessFrameDialogs");
    SetChessFrameDialogs(chessFrameDialogs_.get());
    html_ = Make<HTMLManager>("HTMLManager");
    htmlPublishing_ = Make<QRZHtmlManager>("QRZHtmlManager");
    htmlPublishing_->SetStoredSettings(savedHtml_.get());
}

void QuarnApp::CreateMediaSupport() {
    video_ = Make<AviVideoSupport>("AviVideoSupport");
}

// The base's start window opens first, then the notices. Both need the feedback manager and are
// left out without one; they are independent, so a run can show both.
void QuarnApp::OpenStartWindow() {
    ChessApp::OpenStartWindow();
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    FeedBackManager* feedback = GetFeedBackManager();
    if (edition && edition->IsTournamentVersion() && feedback)
        feedback->ShowInfo(kMsgTournamentEdition);
    if (feedback && GetPhysicalMemoryKB() < kProductLeastMemoryKB)
        feedback->ShowError(kMsgTooLittleMemory);
}

bool QuarnApp::KeepEngineFile(const std::filesystem::path&, const std::filesystem::path&) {
    return true;
}

void QuarnApp::InstallDownloadedEngines() {
    char path[1024] = {};
    plat::GetModuleFileName(path, sizeof path);
    InstallDownloadedEnginesIn(std::filesystem::path(path).parent_path());
}

// An "*.so" file is touched only when an "*.eng" file of the same stem lies beside it; other
// libraries in the program folder stay where they are.
void QuarnApp::InstallDownloadedEnginesIn(const std::filesystem::path& programFolder) {
    std::error_code ignored;
    const std::filesystem::path engines = EnginesFolderOf(programFolder);
    // The names are collected first, since moving or deleting files while the folder is being read
    // could make the iteration miss or repeat entries.
    std::vector<std::filesystem::path> downloaded;
    for (const auto& entry : std::filesystem::directory_iterator(programFolder, ignored))
        if (entry.is_regular_file(ignored) && entry.path().extension() == ".eng")
            downloaded.push_back(entry.path());
    for (const std::filesystem::path& engine : downloaded) {
        std::filesystem::path library = engine;
        library.replace_extension(".so");
        // Each file of the pair is decided on its own, so KeepEngineFile is asked once for "x.eng"
        // and once for "x.so". A missing twin is skipped.
        for (const std::filesystem::path& file : {engine, library}) {
            if (!std::filesystem::exists(file, ignored))
                continue;
            if (KeepEngineFile(file, engines)) {
                std::filesystem::create_directories(engines, ignored);
                // An engine of the same name from an earlier update makes way for the new one.
                std::filesystem::remove(engines / file.filename(), ignored);
                std::filesystem::rename(file, engines / file.filename(), ignored);
            } else {
                std::filesystem::remove(file, ignored);
            }
        }
    }
}

void QuarnApp::SaveSettings() {
    // A run that never read its current book installs the shipped copy now, so that the book
    // the settings name exists.
    FinishBookInstall();
    // The book must be settled before this point: if its copy failed, the current book has changed
    // back, and that value is what SaveChessSettings has to write.
    const DirEntry main = GetMainIniFile();
    app_->Save(main);
    if (ShellVersion* edition = GetShellVersion()) {
        // Opened after app_ has been saved and closed before the chess settings are written, so
        // this store does not overlap with the other writers of the main file.
        RZConfig config(main);
        edition->WriteGuiVersion(config);
        edition->SaveOwnSettings(config);
        TraceStartupStep("save", "VersionGroups");
    }
    SaveChessSettings(main);
    for (Params* set : std::initializer_list<Params*>{analysis_.get(), blunderCheck_.get(),
                                                      corrAnal_.get(), training_.get()})
        set->Save(main);
    tacticalTraining_->Save(GetTacticalTrainingFile());
}

// Users go before what they use, and each shared pointer is set to null before its object is
// deleted, so other modules do not keep a dangling one. Keep both rules when adding a manager.
void QuarnApp::DeleteManagers() {
    DeleteChessGlobals();
    talkOutput_.reset();
    Delete(sounds_, "SoundManager");
    Delete(soundEffects_, "GameSoundEffects");
    Delete(userLevel_, "UserLevel");
    Delete(eloResults_, "EloResultLists");
    Delete(devices_, "ExternalDeviceManager");
    // Cleared before the deletion, so that a late GetChatter call returns null instead of making a
    // new opponent during the shut-down.
    chatterAvailable_ = false;
    Delete(chatter_, "Chatter");
    Delete(video_, "AviVideoSupport");
    Delete(music_, "BackgroundMusic");
    Delete(recent_, "RecentManager");
    // The store goes only after the recent manager, which holds a reference to it.
    recentSettings_.reset();
    BindAnalysisSettings(nullptr);
    Delete(analysis_, "AnalysisParams");
    BindBlunderCheckSettings(nullptr);
    Delete(blunderCheck_, "BlunderCheckParams");
    BindCorrAnalSettings(nullptr);
    Delete(corrAnal_, "CorrAnalParams");
    Delete(tournament_, "TournamentParams");
    BindTrainingDatabases(nullptr, nullptr);
    Delete(training_, "TrainingParams");
    Delete(tacticalTraining_, "TacticalTrainingVariables");
    Delete(app_, "AppParams");
    Delete(links_, "QuarnLinkManager");
    SetGeneralFunctions(nullptr);
    Delete(generalFunctions_, "QuarnGeneralFunctions");
    SetChessFrameDialogs(nullptr);
    Delete(chessFrameDialogs_, "QuarnChessFrameDialogs");
    Delete(html_, "HTMLManager");
    Delete(htmlPublishing_, "QRZHtmlManager");
}

// The pointers are borrowed and valid only until DeleteManagers.
std::vector<Params*> QuarnApp::GetProductResetSets() const {
    std::vector<Params*> sets{app_.get(),      analysis_.get(),        blunderCheck_.get(),
                              corrAnal_.get(), layoutParams_.get(),    tournament_.get(),
                              training_.get(), tacticalTraining_.get()};
    // Sets not yet made or already deleted are dropped, so callers need no null test and the rest
    // keep their order.
    std::erase(sets, nullptr);
    return sets;
}
