/*
 * Sorts the server's administration messages by type, and user data by routed type, and turns them
 * into calls on host_ for output, boxes and queries. A list that arrives is shown only when a
 * request is waiting: the Expect methods set it and the next list that reads takes it back. The
 * list dialogs are runners held in function statics, shared by the whole program. Own rating data
 * are kept between messages, so a later request can be served without the server.
 */
#include "app/online/lobby/lobbyadministrationhandler.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/models/namedvalueentry.h"
#include "app/online/records/toplistentry.h"

#include <utility>

namespace {

constexpr std::int32_t kMsgFirstServerNotice = 2491;
// The seven texts from here run to 2490, right below the first server notice, so an index of 7
// would already take a text of the other group.
constexpr std::int32_t kMsgFirstNumberedNotice = 2484;
constexpr std::int32_t kNotices = 7;
constexpr std::int32_t kMsgAlert1 = 1918;
constexpr std::int32_t kMsgAlert2 = 1919;
constexpr std::int32_t kMsgNotFound = 1043;
constexpr std::int32_t kMsgTextListTitle = 3350;
constexpr std::int32_t kMsgTextListHeading = 3353;
constexpr std::int32_t kMaxBoxText = 500;

// The static inside the function is built at the first call, so a runner can be installed even
// while other files' statics are being initialised; until one is, this is empty and tests false.
LobbyAdministrationHandler::TopRatingsRunner& InstalledTopRatingsRunner() {
    static LobbyAdministrationHandler::TopRatingsRunner runner;
    return runner;
}

LobbyAdministrationHandler::TextListRunner& InstalledTextListRunner() {
    static LobbyAdministrationHandler::TextListRunner runner;
    return runner;
}

} // namespace

void LobbyAdministrationHandler::SetTopRatingsRunner(TopRatingsRunner runner) {
    InstalledTopRatingsRunner() = std::move(runner);
}

void LobbyAdministrationHandler::SetTextListRunner(TextListRunner runner) {
    InstalledTextListRunner() = std::move(runner);
}

bool LobbyAdministrationHandler::Handle(SocketsMessage& message) {
    switch (message.Type()) {
    case MessageType::ServerNotice:
        host_.NoteAdministrationHandled("HandleServerNotice", message);
        ShowNotice(message, kMsgFirstServerNotice, kColourSystem);
        return true;
    case MessageType::NumberedNotice:
        host_.NoteAdministrationHandled("HandleNumberedNotice", message);
        ShowNotice(message, kMsgFirstNumberedNotice, kColourNotice);
        return true;
    case MessageType::ServerStatistics:
        host_.NoteAdministrationHandled("HandleServerStatistics", message);
        host_.ShowServerStatistics(message);
        return true;
    case MessageType::ClearStoredServerText:
        host_.NoteAdministrationHandled("ClearStoredServerText", message);
        storedServerText_ = SString();
        return true;
    case MessageType::ServerBox:
        ShowServerBox(message);
        return true;
    case MessageType::ServerAlert:
        ShowServerAlert(message);
        return true;
    case MessageType::UserData:
        return HandleRouted(message);
    default:
        return false;
    }
}

bool LobbyAdministrationHandler::HandleRouted(SocketsMessage& message) {
    switch (message.Routed()) {
    case RoutedType::RatingData:
        HandleRatingData(message);
        return true;
    case RoutedType::TopRatings:
        HandleTopRatings(message);
        return true;
    case RoutedType::TextList506:
    case RoutedType::TextList508:
    case RoutedType::TextList510:
        HandleTextList(message);
        return true;
    default:
        return false;
    }
}

void LobbyAdministrationHandler::ShowNotice(SocketsMessage& message, std::int32_t firstText,
                                            std::int16_t colour) {
    const std::int32_t notice = message.GetReadStream().ReadInt();
    // Notice 3 gives text 2491 + 3 = 2494 as a server notice and 2487 as a numbered one; a number
    // outside 0 to 6 adds no line, though Handle still returns true.
    if (notice >= 0 && notice < kNotices)
        host_.AddAdministrationLine(GetUiMessageText(firstText + notice), colour);
}

void LobbyAdministrationHandler::ShowServerBox(SocketsMessage& message) {
    host_.NoteAdministrationHandled("HandleServerBox", message);
    DataBuffer& payload = message.GetReadStream();
    // A text cut short shows an empty box all the same.
    SString text;
    if (!payload.ReadString(text, kMaxBoxText))
        text = SString();
    const bool error = payload.ReadInt() != 0;
    host_.ShowAdministrationBox(text, error);
}

void LobbyAdministrationHandler::ShowServerAlert(SocketsMessage& message) {
    host_.NoteAdministrationHandled("HandleServerAlert", message);
    // The alert number travels in aux2, not in the payload; an unlisted one is noted as handled
    // but shows nothing.
    switch (message.aux2) {
    case 1:
        host_.ShowAdministrationBox(GetMessageText(kMsgAlert1), false);
        break;
    case 2:
        host_.ShowAdministrationBox(GetMessageText(kMsgAlert2), false);
        break;
    case 3:
        host_.AddAdministrationLine(GetMessageText(kMsgNotFound), kColourSystem);
        break;
    default:
        break;
    }
}

void LobbyAdministrationHandler::HandleRatingData(SocketsMessage& message) {
    host_.NoteAdministrationHandled("HandleRatingData", message);
    const std::int32_t ownId = host_.GetAdministrationOwnId();
    // An own id of 0 never matches, else data with 0 in aux2 would be kept as the own. The message
    // is copied because the data must outlast this call.
    if (message.aux2 == ownId && ownId != 0)
        ownRatingData_ = std::make_unique<SocketsMessage>(message);
    ratingRequestsEnabled_ = true;
    if (ownRatingData_)
        host_.TellRatingDataArrived();
    if (TakeRatingResultsRequest(message.aux2))
        host_.ShowRatingResults(message);
}

void LobbyAdministrationHandler::ShowPlayerRatings(std::int32_t userId, const SString& name) {
    if (userId < 0)
        return;
    // With own id 42 and data kept, 42 takes the second branch; player 17, or 42 before any data
    // came, is asked for. The request is stored before the query, so it is already waiting when
    // the answer reaches HandleRatingData.
    if (userId != host_.GetAdministrationOwnId() || !ownRatingData_) {
        ratingResultsFor_ = userId;
        host_.QueryPlayerRatings(userId, name);
    } else if (ratingRequestsEnabled_) {
        host_.NoteListShown("RatingResultsSheet", *ownRatingData_, userId);
        host_.ShowRatingResults(*ownRatingData_);
    }
    // Set only after the test above, so a request that was held back shows nothing itself but
    // frees the next one.
    ratingRequestsEnabled_ = true;
}

bool LobbyAdministrationHandler::TakeRatingResultsRequest(std::int32_t userId) {
    // With 42 waiting, data of 17 return false and leave the request in place, while data of 42
    // settle it; a waiting 0 takes any player's data, and -1 takes none.
    if (ratingResultsFor_ < 0 || (ratingResultsFor_ != 0 && userId != ratingResultsFor_))
        return false;
    ratingResultsFor_ = -1;
    return true;
}

void LobbyAdministrationHandler::HandleTopRatings(SocketsMessage& message) {
    host_.NoteAdministrationHandled("HandleTopRatings", message);
    TopList list;
    // A list that does not read returns before the flag is taken, so the request goes on waiting
    // for the next one.
    if (!list.FromMessage(message)) {
        host_.ReportDamagedAdministration(message);
        return;
    }
    // The same step tests and clears the request. It is a flag and no counter, so two requests
    // made before an answer are settled by one list.
    if (!std::exchange(topRatingsRequested_, false))
        return;
    host_.NoteListShown("TopRatingsDialog " + std::to_string(list.listKind), message,
                        static_cast<std::int32_t>(list.entries.size()));
    RunTopRatings(list);
}

void LobbyAdministrationHandler::HandleTextList(SocketsMessage& message) {
    host_.NoteAdministrationHandled("HandleTextList", message);
    // The ranking lists' entries: a name and a value each, read until one is cut short.
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t count = payload.ReadInt();
    std::vector<NamedValueEntry> entries;
    // The count comes from the server, so the loop also ends once Available falls below 4; a count
    // of 0 or less reads nothing, and entries read before a break are still shown.
    for (std::int32_t k = 0; k < count && payload.Available() >= 4; ++k) {
        NamedValueEntry entry;
        if (!entry.Read(payload))
            break;
        entries.push_back(entry);
    }
    if (!std::exchange(textListRequested_, false))
        return;
    // The three lists' sub-types are 506, 508 and 510; their texts follow one another.
    const std::int32_t kind = (message.subType - static_cast<int>(RoutedType::TextList506)) / 2;
    // Sub-type 508 gives (508 - 506) / 2 = 1, so title 3351 and heading 3354; the titles end at
    // 3352, just below the first heading.
    const SString title = GetMessageText(kMsgTextListTitle + kind);
    host_.NoteListShown(std::string("TextListDialog ") + title.GetStr(), message,
                        static_cast<std::int32_t>(entries.size()));
    RunTextList(title, GetMessageText(kMsgTextListHeading + kind), entries);
}

void LobbyAdministrationHandler::RunTopRatings(const TopList& list) {
    if (InstalledTopRatingsRunner())
        InstalledTopRatingsRunner()(ListedPlayerQuery(), list);
}

void LobbyAdministrationHandler::RunTextList(const SString& title, const SString& heading,
                                             const std::vector<NamedValueEntry>& entries) {
    if (InstalledTextListRunner())
        InstalledTextListRunner()(ListedPlayerQuery(), title, heading, entries);
}

// The query holds the handler's this pointer, so a dialog must not keep it and call it after the
// handler is gone.
LobbyAdministrationHandler::PlayerQuery LobbyAdministrationHandler::ListedPlayerQuery() {
    return [this](const SString& name) { host_.QueryListedPlayer(name); };
}
