// The lobby manager's side of the server's notices and lists: the runners the rating dialogs
// install, the rating results they show, and the manager as the administration handler's host.
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/namedvalueentry.h"
#include "app/online/records/toplistentry.h"

namespace {

// Lobby event 34: the own rating data arrived.
constexpr std::int32_t kRatingDataArrived = 34;

LobbyManager::RatingResultsRunner& RatingResults() {
    static LobbyManager::RatingResultsRunner runner;
    return runner;
}

LobbyManager::TopRatingsRunner& InstalledTopRatingsRunner() {
    static LobbyManager::TopRatingsRunner runner;
    return runner;
}

LobbyManager::TextListRunner& InstalledTextListRunner() {
    static LobbyManager::TextListRunner runner;
    return runner;
}

} // namespace

void LobbyManager::SetTopRatingsRunner(TopRatingsRunner runner) {
    InstalledTopRatingsRunner() = std::move(runner);
}

void LobbyManager::SetTextListRunner(TextListRunner runner) {
    InstalledTextListRunner() = std::move(runner);
}

void LobbyManager::SetRatingResultsRunner(RatingResultsRunner runner) {
    RatingResults() = std::move(runner);
}

void LobbyManager::RunRatingResults(const SocketsMessage& message) {
    if (!RatingResults())
        return;
    const std::int32_t userId = message.aux2;
    const int answer = RatingResults()(message, userId, GetUserName(userId), *playerIds_);
    if (answer == 99)
        QueryPlayerById(userId);
    else if (answer < 0)
        QueryPlayer(playerIds_->GetName(-answer));
}

void LobbyManager::NoteAdministrationHandled(const char* handler, SocketsMessage& message) {
    Pass(handler, message);
}

void LobbyManager::NoteListShown(const std::string& dialog, const SocketsMessage& message,
                                 std::int32_t entries) {
    handled_.push_back({dialog, message.type, message.subType, entries});
}

void LobbyManager::ReportDamagedAdministration(const SocketsMessage& message) {
    ReportDamaged(message);
}

std::int32_t LobbyManager::GetAdministrationOwnId() const {
    return GetOwnId();
}

void LobbyManager::AddAdministrationLine(const SString& text, std::int16_t colour) {
    AddOutputLine(text, colour, kBold);
}

void LobbyManager::ShowAdministrationBox(const SString& text, bool error) {
    if (error)
        ShowErrorBox(text);
    else
        ShowInfoBox(text);
}

void LobbyManager::ShowServerStatistics(SocketsMessage& message) {
    const auto& dialog = LobbyDialogs::Get().serverStatistics;
    if (dialog)
        RunModal([&] {
            dialog(message);
            return true;
        });
}

void LobbyManager::KeepOwnRatingData(const SocketsMessage& message) {
    ratingData_ = std::make_unique<SocketsMessage>(message);
}

bool LobbyManager::HasOwnRatingData() const {
    return ratingData_ != nullptr;
}

void LobbyManager::EnableRatingRequests() {
    ratingRequestsEnabled_ = true;
}

void LobbyManager::TellRatingDataArrived() {
    LobbyEvent event(kRatingDataArrived, GetOwnId());
    Broadcast(event);
}

bool LobbyManager::TakeRatingResultsRequest(std::int32_t userId) {
    if (ratingResultsFor_ < 0 || (ratingResultsFor_ != 0 && userId != ratingResultsFor_))
        return false;
    ratingResultsFor_ = -1;
    return true;
}

void LobbyManager::ShowRatingResults(const SocketsMessage& message) {
    RunRatingResults(message);
}

bool LobbyManager::TakeTopRatingsRequest() {
    const bool requested = topRatingsRequested_;
    topRatingsRequested_ = false;
    return requested;
}

void LobbyManager::ShowTopRatings(const TopList& list) {
    if (InstalledTopRatingsRunner())
        InstalledTopRatingsRunner()(*this, list);
}

bool LobbyManager::TakeTextListRequest() {
    const bool requested = textListRequested_;
    textListRequested_ = false;
    return requested;
}

void LobbyManager::ShowTextList(const SString& title, const SString& heading,
                                const std::vector<NamedValueEntry>& entries) {
    if (InstalledTextListRunner())
        InstalledTextListRunner()(*this, title, heading, entries);
}
