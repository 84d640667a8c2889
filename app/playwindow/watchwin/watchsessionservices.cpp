#include "app/playwindow/watchwin/watchsessionservices.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/dbwindow/search/gameselectiondia.h"
#include "app/dialogs/askdialogs.h"
#include "app/game/eboard/dgtboard.h"
#include "app/game/follow/internetaddressdialog.h"
#include "app/game/follow/transmissionlist.h"
#include "app/online/models/watchsession.h"
#include "app/playwindow/sessionwin/watchgamewin.h"
#include "app/playwindow/watchwin/broadcastlist.h"
#include "app/playwindow/watchwin/livecontrol.h"
#include "app/playwindow/watchwin/serverpgntransmission.h"
#include "app/playwindow/watchwin/watchgamecommands.h"

namespace {

// The answers of the target question: a file on this computer, a file on a web or FTP server.
constexpr std::int32_t kMsgLocalFile = 2255;
constexpr std::int32_t kMsgInternetFile = 2253;

// The chairman's questions of the game his transmission follows: the game-selection dialog over
// the file's games, and the number dialog for a long file.
class ChairmanTransmittedGameView final : public TransmittedGameView {
public:
    int ChooseGame(Database& games) override {
        GameSelectionDia selection(&games);
        return selection.RunDialog() ? selection.GetSelectedGame() : 0;
    }
    int AskNumber(int text, int defaultValue, int lowest, int highest) override {
        long value = defaultValue;
        return AskNumberInPlace(GetMessageText(text), value, lowest, highest)
                   ? static_cast<int>(value)
                   : -1;
    }
};

std::unique_ptr<WatchPgnTransmissionLink> MakeTransmission(WatchSession& session,
                                                           const SString& target,
                                                           const SString& user,
                                                           const SString& password) {
    SessionGameKernel* kernel = session.GetKernel();
    if (!kernel)
        return nullptr;
    auto transmission =
        std::make_unique<ServerPgnTransmission>(session, *kernel, target, user, password);
    transmission->SetView(std::make_unique<ChairmanTransmittedGameView>());
    return transmission;
}

bool AskTargetFile(SString& path) {
    DatabaseFileChoice dialog(DatabaseFileChoice::kOpenAny, DirEntry());
    if (!dialog.DoModal())
        return false;
    path = dialog.Run().GetFull();
    return true;
}

// The installed internet-address dialog, offered the last web or FTP source and its user.
bool AskTargetAddress(SString& address, SString& user, SString& password) {
    const InternetAddressDialog dialog = InternetAddressDialogHook();
    if (!dialog)
        return false;
    if (address.Len() == 0 && GetTransmissionList())
        GetTransmissionList()->GetLastSource(address, user);
    return dialog(address, user, password);
}

// The file a system operator's transmission of the session follows, from "Broadcast.list" in
// the program's application-data folder (read once).
SString BroadcastTargetOf(std::int32_t sessionId) {
    static std::unique_ptr<BroadcastList> list;
    if (!list) {
        const SystemInfo* info = GetSystemInfo();
        if (!info)
            return SString();
        list = std::make_unique<BroadcastList>(
            std::string(info->GetAppDataProgramFolder().GetFull(true).GetStr()));
        list->Load();
    }
    return list->GetPath(sessionId);
}

// The program's one electronic-board adapter follows the watch kernel unless an adapter exists;
// an adapter whose driver does not start is closed again at once.
bool OpenWatchBoard(WatchGameKernel& kernel) {
    if (!ElectronicBoardExists())
        StartElectronicBoard(std::make_unique<WatchServerDGTBoard>(&kernel, nullptr));
    return IsElectronicBoardOf(&kernel);
}

bool OpenChairmanBoard(WatchSession& session) {
    WatchGameKernel* kernel = session.GetWatchKernel();
    return kernel != nullptr && kernel->OpenElectronicBoard();
}

} // namespace

void InstallWatchSessionServices() {
    WatchSessionServices services;
    services.makeLiveControl = [](WatchSession& session) {
        return std::make_unique<LiveControl>(session);
    };
    services.makeTransmission = &MakeTransmission;
    services.askTargetKind = [] {
        const int choice =
            AskChoiceOfTwo(GetMessageText(kMsgLocalFile), GetMessageText(kMsgInternetFile),
                           GetMessageText(WatchSession::kMsgChooseTarget), 1);
        return choice < 0 ? 0 : choice;
    };
    services.askFile = &AskTargetFile;
    services.askInternetAddress = &AskTargetAddress;
    services.showError = [](std::int32_t message) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(message);
    };
    services.broadcastTarget = &BroadcastTargetOf;
    services.openElectronicBoard = &OpenChairmanBoard;
    WatchGameKernel::SetElectronicBoardOpener(&OpenWatchBoard);
    WatchSession::SetServices(std::move(services));
    InstallWatchGameCommands();
}
