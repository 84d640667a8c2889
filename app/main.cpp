// Ardenix11: the program. The application object runs the whole life of the process; the
// program hands it what lies above the shell: the dialog library's dialogs (the entry dialogs
// answer the window-free questions, the dialog service shows message boxes, progress and
// choosers, the Options command opens the options sheet, a UCI engine's start shows its
// loading page, the Page Setup and Printer Setup commands and printing open the printing
// dialogs), the painter of the engines' name logos, the store of the perspective board's view
// settings, the painter of the texts' diagrams, the game window its game frames show, the
// database window's analyses of selected games in the play frame, the online log-on dialogs and
// the chat windows' dialogs, and the opening books: their database kinds, the opener the book
// manager uses and the list of recent books.
#include "app/boards/board/diagramlinkpainter.h"
#include "app/boards/board3d/d3setting.h"
#include "app/books/bookfilelist.h"
#include "app/books/rtgbook.h"
#include "app/books/rtgdatabase.h"
#include "app/dbwindow/ratinglistmanager.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/dialoguiservice.h"
#include "app/dialogs/entry/trainingquestiondialog.h"
#include "app/dialogs/messlistdia.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginelogo.h"
#include "app/gamewindow/commands/enginemenutexts.h"
#include "app/gamewindow/commands/gamecommandmgr.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/gamewindow/gamewin/databasegameanalysis.h"
#include "app/gamewindow/gamewin/gamewincommandtarget.h"
#include "app/gamewindow/headerdialogs/quarndialogs.h"
#include "app/gamewindow/mediapanes/cvideodialog.h"
#include "app/gamewindow/mediapanes/servermediaencoderwin.h"
#include "app/looks/enginelogos/namelogopainter.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/onlinedialogs/account/changeuserdata.h"
#include "app/onlinedialogs/admin/admininstall.h"
#include "app/onlinedialogs/admin/cbroadcastdia.h"
#include "app/onlinedialogs/challenge/challengedialogs.h"
#include "app/onlinedialogs/chatdialogs.h"
#include "app/onlinedialogs/cinternetaddressdia.h"
#include "app/onlinedialogs/csetminrankdia.h"
#include "app/onlinedialogs/events/hostingdialogs.h"
#include "app/onlinedialogs/events/playercollectdialog.h"
#include "app/onlinedialogs/lobbytextinput.h"
#include "app/onlinedialogs/logondialogs.h"
#include "app/onlinedialogs/mail/postmessagedia.h"
#include "app/onlinedialogs/members/memberdialogs.h"
#include "app/onlinedialogs/playingmode/playingmodedialogs.h"
#include "app/onlinedialogs/ratings/ratingdialogsinstall.h"
#include "app/onlinedialogs/servergame/servergamedialogs.h"
#include "app/onlinedialogs/settings/serversettingsprogram.h"
#include "app/onlinedialogs/streaming/pictureuploaddialog.h"
#include "app/onlinedialogs/thalers/moneyaccountdialogs.h"
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"
#include "app/optionssheet/optionssheet.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/enginedialogs/enginedialog.h"
#include "app/panes/enginedialogs/engloadvariables.h"
#include "app/pgn/pgndatabase.h"
#include "app/play/playenginedriver.h"
#include "app/playwindow/autoplaydialogs/shootoutdia.h"
#include "app/playwindow/multiwatch/multiwatchcommands.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/sessionwin/sessioncommands.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/playwindow/simulwin/multigamecommands.h"
#include "app/playwindow/watchwin/watchgamecommands.h"
#include "app/playwindow/watchwin/watchsessionservices.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/printing/dialogs/printingdialogs.h"
#include "app/publishing/tournamentpublisher.h"
#include "app/settings/enginesrecentfile.h"
#include "app/settings/recentbooksfile.h"
#include "app/shell/commands/searchdoors.h"
#include "app/shell/frames/lobbyselection.h"
#include "app/shell/q11app.h"
#include "app/shell/shellversion.h"
#include "platform/window/guiapp.h"

#include <memory>

namespace {

// The engine the program prefers for analysing standard chess.
constexpr const char* kDefaultAnalysisEngine = "Stockfish";

// The product application whose commands open the dialog library's dialogs, the header
// dialogs among them, and which keeps the recent books and the configured engines from one run
// to the next.
class ArdenixApp : public Q11App {
public:
    std::unique_ptr<FrameWorkDialogs> CreateDialogFactory() override {
        return std::make_unique<QuarnDialogs>();
    }
    // The product's managers, then the recent books read from the user's data folder; the
    // configured engines come from "Engines.recent" when engines are first used.
    void CreateManagers() override {
        Q11App::CreateManagers();
        recentBooks_ = std::make_unique<BookFileList>(ReadRecentBooks(RecentBooksFile()));
        engineSpecs_ = std::make_unique<EngineSpecStore>();
        engineSpecs_->FillOnFirstUse([](EngineSpecStore& store) {
            // Analysis in standard chess prefers Stockfish when it is installed (as a UCI engine
            // description); the mate solver's plug-in is no analysing engine.
            store.Defaults.names[0] = SString(kDefaultAnalysisEngine);
            LoadRecentEngines(store);
        });
    }
    // The configured engines (when this run used them) and the recent books written back, then
    // the product's managers go.
    void DeleteManagers() override {
        if (engineSpecs_ && engineSpecs_->IsFilled())
            SaveRecentEngines(*engineSpecs_);
        engineSpecs_.reset();
        if (recentBooks_)
            WriteRecentBooks(RecentBooksFile(), recentBooks_->GetPaths());
        recentBooks_.reset();
        Q11App::DeleteManagers();
    }

private:
    DirEntry RecentBooksFile() const { return GetRecentBooksFile(GetUserDataFolder()); }

    std::unique_ptr<BookFileList> recentBooks_;
    std::unique_ptr<EngineSpecStore> engineSpecs_;
};

} // namespace

int main(int argc, char** argv) {
    RegisterPgnDatabaseKind();
    RegisterRtgDatabaseKinds();
    InstallRtgBookOpener();
    InstallEntryDialogs();
    InstallTrainingQuestionWindow();
    InstallSearchDialogs();
    InstallEloListManager();
    InstallSearchDoors();
    InstallMessageListDialog();
    InstallOptionsSheet();
    InstallLogonDialogs();
    InstallLobbyTextInput();
    InstallChatDialogs();
    InstallThalersDialogs();
    InstallChallengeDialogs();
    InstallMailDialogs();
    InstallRatingDialogs();
    InstallServerSettings();
    InstallServerGameDialogs();
    InstallPlayingModeDialogs();
    LobbyDialogs::Get().robotEngine = [](ChessEngine64::EngineSpec& spec) {
        return RunEngineDialog(nullptr, spec, nullptr, nullptr, 0, 0, 0);
    };
    InstallLobbyDialogs();
    InstallLobbyMediaPanes();
    InstallVideoDialog();
    InstallStreamingDialogs();
    InstallHostingAssistant();
    CPlayerCollectDia::SetLobbySelection(&SelectedLobbyPlayerNames);
    LobbyManagerLobbyWinLink::SetSelectionSource(&CopySelectedLobbyPlayers);
    InstallAdminDialogs();
    InstallAccountDialogs();
    InstallMemberDialogs();
    InstallInternetAddressDialog();
    InstallEngineLoadingPage();
    EnginePaneSet::SetEngineChooser(&ChooseEngineForPane);
    PlayEngineDriver::SetEngineChooser(&ChooseEngineForPane);
    InstallPrintingDialogs();
    InstallAutoplayDialogs();
    InstallTournamentPublishing([] {
        const ShellVersion* edition = GetShellVersion();
        return edition ? edition->GetName() : SString("Ardenix");
    });
    InstallGameWinFactory();
    InstallPlayGameWinFactory();
    InstallSessionGameWinFactory();
    InstallSessionGameCommands();
    InstallWatchSessionServices();
    InstallMultiWatchFrames();
    InstallSimulFrames();
    SetWatchRankQuestion(&RunSetMinRankDialog);
    InstallPlayQuarnFrames();
    GameDocument::InstallGameCommandMgr();
    GameDocument::InstallEngineMenuTexts();
    InstallGameWinCommandTarget();
    InstallDatabaseGameAnalyses();
    DialogUiService dialogService;
    plat::UiService* previousService = plat::SetUiService(&dialogService);
    NameLogoPainter logoPainter;
    SetEngineLogoPainter(&logoPainter);
    DiagramLinkPainter diagramPainter;
    PositionLink::SetPainter(&diagramPainter);
    D3SettingStore viewSettings;
    D3SettingParams::BindStore(&viewSettings);
    int status = 0;
    {
        ArdenixApp app;
        status = app.Main(argc, argv);
    }
    D3SettingParams::BindStore(nullptr);
    PositionLink::SetPainter(nullptr);
    SetEngineLogoPainter(nullptr);
    plat::SetUiService(previousService);
    // The windows are gone: the application object ends before the process does, and with it
    // the web browser engine a page may have started.
    plat::EndGuiApplication();
    return status;
}
