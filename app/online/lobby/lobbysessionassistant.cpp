/*
 * Keeps a lobby's game sessions in one SessionList and decides when a session is opened, brought
 * forward, replaced or closed. StartAutoWatch, FollowBestGame and OnGameListArrived lead to
 * AutoWatch, which picks games and hands them to WatchGame or OpenGameOrSayPrivate; both go on
 * through OpenGameEntry to OpenWatchSession, where the new session joins the list. Handle sorts
 * incoming messages into actions, which go to the listed sessions, and games, which go to the
 * sessions or to SaveOperatorGame. Room flags, the own player and text output come from the
 * manager; the small helpers at the end answer 0 or false, or do nothing, when there is none.
 */
#include "app/online/lobby/lobbysessionassistant.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/online/models/sessionpubpointdata.h"
#include "app/settings/gameserverparams.h"

#include <algorithm>

namespace {

// Screen widths of the board counts.
constexpr std::int32_t kNarrowScreen = 800;
// The upper limit is inclusive and kNarrowScreen is exclusive: 799 gives kFewBoards, 800 and 1199
// both give kSomeBoards, and 1200 gives kManyBoards.
constexpr std::int32_t kMediumScreen = 1199;
constexpr std::int32_t kFewBoards = 2;
constexpr std::int32_t kSomeBoards = 4;
constexpr std::int32_t kManyBoards = 6;
// Automatic watching by the game word.
constexpr std::uint16_t kWatchableKind = 0x2;

bool IsWatch(const GameSession& session) {
    return session.GetKind() == GameSession::Kind::kWatch;
}

// The answer points into the caller's list, so it may be used only while that list is unchanged.
// If an id occurs twice, the first entry wins.
const ClientGameItem* FindGame(const ClientGameItems& games, std::int32_t gameId) {
    const auto found = std::find_if(games.begin(), games.end(),
                                    [gameId](const auto& game) { return game.gameId == gameId; });
    return found == games.end() ? nullptr : &*found;
}

} // namespace

LobbySessionAssistant::LobbySessionAssistant(LobbyManager* manager)
    : manager_(manager), host_(manager ? std::make_unique<LobbySessionHost>(*manager) : nullptr),
      sessions_(std::make_unique<SessionList>()) {
    // The list gets a plain pointer to the host, which is null without a manager. host_ is
    // declared before sessions_, and members are destroyed in reverse order, so the host still
    // exists while the sessions are deleted. Swapping the two declarations would break this.
    sessions_->SetHost(host_.get());
}

LobbySessionAssistant::~LobbySessionAssistant() = default;

std::int32_t LobbySessionAssistant::Answer(void* query) {
    // A dynamic_cast cannot start from void*, so the pointer is first taken as a GlobalInquiry*.
    // Callers must therefore pass exactly the address of a GlobalInquiry; the address of a derived
    // object converted straight to void* is not guaranteed to be the same. The cast then filters
    // out inquiries that are not a LobbyInquiry.
    auto* inquiry = dynamic_cast<LobbyInquiry*>(static_cast<GlobalInquiry*>(query));
    if (!inquiry || inquiry->inquiryClass != LobbyInquiry::kInquiryClass ||
        inquiry->kind != kRoomInquiryKind)
        return NoAnswer;
    // Without a manager the flags are 0, so the inquiry is still answered finally, with 0.
    inquiry->argument = (GetRoomFlags() & kRoomPlaying) ? 1 : 0;
    return FinalAnswer;
}

// --- finding and counting ---

GameSession* LobbySessionAssistant::FindSession(std::int32_t sessionId) const {
    return sessions_->FindById(sessionId);
}

bool LobbySessionAssistant::HasSession(std::int32_t sessionId) const {
    return FindSession(sessionId) != nullptr;
}

GameSession* LobbySessionAssistant::FindOwnPrivateSession() const {
    for (const auto& session : sessions_->GetSessions())
        if (session->IsOwn() && session->IsPrivate())
            return session.get();
    return nullptr;
}

std::int32_t LobbySessionAssistant::CountPlaySessions() const {
    return sessions_->Count(GameSession::Kind::kPlay);
}

std::int32_t LobbySessionAssistant::CountWatchSessions() const {
    return sessions_->Count(GameSession::Kind::kWatch);
}

std::int32_t LobbySessionAssistant::CountTacticsSessions() const {
    return sessions_->Count(GameSession::Kind::kTactics);
}

bool LobbySessionAssistant::HasOwnWatchSession() const {
    const auto& all = sessions_->GetSessions();
    return std::any_of(all.begin(), all.end(),
                       [](const auto& session) { return IsWatch(*session) && session->IsOwn(); });
}

std::int32_t LobbySessionAssistant::GetOpponentId() const {
    for (const auto& session : sessions_->GetSessions())
        if (session->GetKind() == GameSession::Kind::kPlay)
            return session->GetStart().GetOpponentId();
    return 0;
}

bool LobbySessionAssistant::MayOpenGame(const ClientGameItem* entry) const {
    // The null test must stand before HasSession, because the entry is read for its id there. A
    // false answer has several causes, so OpenGameEntry looks for the open session again to tell
    // them apart.
    return sessionsMayOpen_ && entry && !HasSession(entry->gameId);
}

bool LobbySessionAssistant::IsReplaceableWatch(const GameSession* session) const {
    return session && IsWatch(*session) &&
           !(session->GetStart().flags & GameSession::kStreamedFlag) && !session->IsOwn() &&
           !session->IsPrivate();
}

WatchSession* LobbySessionAssistant::FindSingleReplaceableWatch() const {
    WatchSession* single = nullptr;
    for (const auto& session : sessions_->GetSessions()) {
        if (!IsReplaceableWatch(session.get()))
            continue;
        // A second match ends the search with null: with two candidates there is no telling which
        // one should give way, so neither does.
        if (single)
            return nullptr;
        // The static_cast relies on a session of kind kWatch being a WatchSession. A new class
        // that reports this kind without deriving from WatchSession would break it here.
        single = static_cast<WatchSession*>(session.get());
    }
    return single;
}

// --- commands to sessions ---

GameSession* LobbySessionAssistant::AddSession(std::unique_ptr<GameSession> session) {
    return sessions_->Add(std::move(session));
}

std::unique_ptr<GameSession> LobbySessionAssistant::DetachSession(const GameSession* session) {
    return sessions_->Detach(session);
}

void LobbySessionAssistant::RefreshWatchSessions() {
    for (const auto& session : sessions_->GetSessions())
        if (IsWatch(*session))
            session->Refresh();
}

bool LobbySessionAssistant::CloseWatchSessions() {
    record.Note("CloseWatchSessions");
    // The pointers are collected first because the loop below takes sessions out of the list,
    // which must not happen while that list is being iterated.
    std::vector<GameSession*> watched;
    for (const auto& session : sessions_->GetSessions())
        if (IsWatch(*session))
            watched.push_back(session.get());
    // A session told that its game is gone closes its window, which ends the session.
    for (GameSession* session : watched) {
        session->OnGameGone();
        // The returned owner is dropped at once, so a session that is still listed at this point
        // is deleted here. The pointer must not be used afterwards.
        sessions_->Detach(session);
    }
    return !watched.empty();
}

bool LobbySessionAssistant::CanCloseWatchSessions() const {
    const auto& all = sessions_->GetSessions();
    // With no watch session in the list the answer is true. The first refusal ends the check, so
    // later sessions are then not asked.
    return std::all_of(all.begin(), all.end(), [](const auto& session) {
        return !IsWatch(*session) || session->AgreesToClose();
    });
}

void LobbySessionAssistant::CloseWatchSessionsOfGame(std::int32_t gameId) {
    for (const auto& session : sessions_->GetSessions())
        if (IsWatch(*session) && session->GetId() == gameId)
            session->OnGameGone();
}

bool LobbySessionAssistant::OpenStream(const SessionPubPointData& point) {
    GameSession* session = FindSession(point.sessionId);
    if (!session)
        return false;
    session->OpenStream(point);
    return true;
}

void LobbySessionAssistant::DeliverGameAction(SocketsMessage& message) {
    // The message is read once, and the sessions share the decoded action instead of each reading
    // the message. If reading fails, no session hears of it.
    SessionGameActionData action;
    if (!action.Read(message))
        return;
    for (const auto& session : sessions_->GetSessions())
        session->HandleGameMessage(action);
}

void LobbySessionAssistant::DeliverSessionGame(SocketsMessage& message,
                                               const ClientGameItems& games) {
    GameRecord game;
    if (!game.FromMessage(message))
        return;
    // This branch must come before the loop below: a game meant for the operator is stored and
    // does not reach the sessions.
    if (message.subType == GameRecord::kSubTypeC) {
        SaveOperatorGame(game);
        return;
    }
    // value1 is matched against the game ids of the list. When an entry is found, its session
    // value overwrites value3; when the game is no longer listed, value3 goes to the sessions as
    // it was read.
    if (const ClientGameItem* entry = FindGame(games, game.value1))
        game.value3 = entry->sessionValue;
    for (const auto& session : sessions_->GetSessions())
        session->TakeGame(game);
}

bool LobbySessionAssistant::ForwardToTacticsSession(const SocketsMessage& request) {
    for (const auto& session : sessions_->GetSessions())
        if (auto* tactics = dynamic_cast<TacticGameSession*>(session.get())) {
            tactics->TakeRequest(request);
            return true;
        }
    return false;
}

void LobbySessionAssistant::PlaySessionMedia(std::int32_t sessionId,
                                             const std::vector<std::uint8_t>& media) {
    GameSession* session = FindSession(sessionId);
    if (!session) {
        ShowLine(SString("Session not found"));
        return;
    }
    session->BringForward();
    session->PlayMedia(media);
}

void LobbySessionAssistant::MarkPlayerInWatchSessions(std::int32_t userId) {
    for (const auto& session : sessions_->GetSessions()) {
        auto* watch = dynamic_cast<WatchSession*>(session.get());
        if (!watch || !watch->HasPlayer(userId))
            continue;
        watch->MarkPlayerGone(userId);
    }
}

// --- opening sessions ---

PlayGameSession* LobbySessionAssistant::OpenPlaySession(const RZStartGameData& start) {
    PlayNewGameSound();
    // An open session is reused through Restart, so a further game does not add a second session
    // to the list. Only when none is found does the own player item make one; without an own
    // player the session is created with a null manager.
    PlayGameSession* session = sessions_->FindPlaySession(start);
    if (session) {
        session->Restart(start);
    } else {
        LocalPlayerItem* own = manager_ ? manager_->GetLocalPlayer() : nullptr;
        std::unique_ptr<PlayGameSession> made = own ? own->CreatePlayGameSession(manager_, start)
                                                    : PlayGameSession::Create(nullptr, start);
        if (!made)
            return nullptr;
        // The raw pointer is taken before the move, since made is empty afterwards. A failed
        // creation has already returned null, so neither the list nor the event below sees it.
        session = made.get();
        sessions_->Add(std::move(made));
    }
    // The event is held back only when both conditions are met: the room has flag 0x100 and the
    // manager reports an own mark. In a room without that flag the mark does not matter.
    const bool marked = (GetRoomFlags() & kRoomEventMarks) && manager_ && manager_->HasOwnMark();
    if (!marked)
        BroadcastEvent(kEventPlayStarted, nullptr, start.GetOpponentId());
    return session;
}

TacticGameSession* LobbySessionAssistant::OpenTacticsSession(const TacticsRecord& record) {
    PlayNewGameSound();
    return static_cast<TacticGameSession*>(
        sessions_->Add(std::make_unique<TacticGameSession>(record)));
}

WatchSession* LobbySessionAssistant::OpenGameEntry(const ClientGameItem& entry, bool multiBoard) {
    // Refusal has two outcomes. If the game is already open, its window comes forward; if opening
    // is switched off and no session has the id, nothing happens. Both return null, so a null
    // result does not mean that the game is not shown.
    if (!MayOpenGame(&entry)) {
        if (GameSession* open = FindSession(entry.gameId))
            open->BringForward();
        return nullptr;
    }
    if (entry.IsStreamed() && manager_ && manager_->GetStreamingHelper())
        manager_->GetStreamingHelper()->SendStreamRequest(entry.gameId);
    RZStartGameData start;
    entry.ToStartGameData(start);
    return OpenWatchSession(start, multiBoard);
}

void LobbySessionAssistant::OpenGameOrSayPrivate(const ClientGameItem& entry, bool multiBoard) {
    if (entry.IsPrivate()) {
        ShowLine(SString("Private session"));
        return;
    }
    OpenGameEntry(entry, multiBoard);
}

void LobbySessionAssistant::WatchGame(const ClientGameItem& entry) {
    if (entry.IsPrivate()) {
        ShowLine(SString("Private session"));
        return;
    }
    // The order of the tests matters because ReplaceWatchedGame closes and reopens a session. A
    // streamed game, or a tournament assistant that has an event, must stop the evaluation before
    // that, and the entry then opens with multiBoard false.
    const bool multiBoard = !entry.IsStreamed() && !TournamentHoldsEvent() && ReplaceWatchedGame();
    OpenGameEntry(entry, multiBoard);
}

bool LobbySessionAssistant::ReplaceWatchedGame() {
    // A many-boards window that is ready takes the new game as it is, so no open session has to be
    // replaced.
    if (multiBoard_ && multiBoard_->IsReady())
        return true;
    WatchSession* single = FindSingleReplaceableWatch();
    if (!single)
        return false;
    // The start data is copied, not referenced, because the session that holds it is closed and
    // detached before the copy is used. For example, with only game 7 being watched when WatchGame
    // gets game 9, session 7 is closed and opened again with multiBoard true, and the true answer
    // makes game 9 open the same way.
    const RZStartGameData start = single->GetStart();
    single->OnGameGone();
    sessions_->Detach(single);
    OpenWatchSession(start, true);
    return true;
}

// --- following another player ---

void LobbySessionAssistant::HandleFollowGame(std::int32_t gameId, std::int32_t followedUserId,
                                             DataBuffer& payload) {
    if (gameId <= 0)
        return;
    ClientGameItem entry;
    if (!entry.Read(payload))
        return;
    // From here on the id read from the payload counts; the gameId argument only served to rule
    // out values of 0 or less. An open session of the game is tried first, so following does not
    // show one game twice.
    if (GameSession* open = FindSession(entry.gameId)) {
        open->BringForward();
        return;
    }
    // This test comes before the search for the followed user's session: while the own state is
    // watching, the game gets a session of its own and the existing ones stay as they are.
    // Otherwise a watch session of the followed user switches to the new game, and only without
    // one is another opened.
    if (GetOwnState() & kStateWatching) {
        OpenGameEntry(entry, false);
        return;
    }
    if (WatchSession* watch = sessions_->FindWatchSessionByUser(followedUserId)) {
        RZStartGameData start;
        entry.ToStartGameData(start);
        watch->SwitchToGame(start);
        return;
    }
    OpenGameEntry(entry, false);
}

// --- automatic watching ---

void LobbySessionAssistant::StartAutoWatch(std::int32_t mode, const ClientGameItems& games) {
    if (!(GetRoomFlags() & kRoomAutoWatch))
        return;
    // The mode is stored before either path, because a delayed run in OnGameListArrived has no
    // mode argument and reads it from here.
    autoWatchMode_ = mode;
    if (!games.empty()) {
        AutoWatch(games);
        return;
    }
    // The mark is set before the request, so that a game list arriving while the request is still
    // running is not missed.
    autoWatchPending_ = true;
    if (requestRoomData_)
        requestRoomData_();
}

void LobbySessionAssistant::FollowBestGame(std::int32_t kind) {
    // The games are copied, so the entries that the automatic watch points to stay valid while it
    // opens sessions, even if the manager's list changes meanwhile.
    ClientGameItems games;
    if (manager_)
        manager_->CopyGameList(games);
    StartAutoWatch(kind, games);
}

void LobbySessionAssistant::OnGameListArrived(const ClientGameItems& games) {
    if (autoWatchPending_)
        AutoWatch(games);
}

void LobbySessionAssistant::AutoWatch(const ClientGameItems& games) {
    // Cleared before anything else, so a waiting run is used up by the first list that arrives,
    // even if the room no longer has the flag or no game fits. Later lists do not start it again.
    autoWatchPending_ = false;
    if (!(GetRoomFlags() & kRoomAutoWatch))
        return;
    // Takes the first fitting game in list order and passes over private ones. When none fits, the
    // callers open nothing and print nothing, unlike AutoWatchGames with an empty choice.
    const auto firstOf = [&games](auto test) -> const ClientGameItem* {
        const auto found = std::find_if(games.begin(), games.end(), [&test](const auto& game) {
            return !game.IsPrivate() && test(game);
        });
        return found == games.end() ? nullptr : &*found;
    };
    switch (autoWatchMode_) {
    case kAutoWatchOff:
        return;
    case kAutoWatchShownKind:
        if (const ClientGameItem* game = firstOf([](const ClientGameItem& item) {
                return (item.gameWord & ClientGameItem::kShownKind) != 0;
            }))
            WatchGame(*game);
        return;
    case kAutoWatchTypeKind:
        if (const ClientGameItem* game = firstOf([](const ClientGameItem& item) {
                // The whole word is compared here, not single bits: 2 and 4 fit, but 6, which has
                // both bits set, does not.
                return item.gameWord == 2 || item.gameWord == 4;
            }))
            WatchGame(*game);
        return;
    default:
        // Any other mode value lands here, including the 300 that the lobby commands pass.
        AutoWatchMany(games);
    }
}

void LobbySessionAssistant::AutoWatchMany(const ClientGameItems& games) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    GetScreenSize(width, height);
    AutoWatchGames(PlanAutoWatch(games, width), games);
}

std::vector<std::int32_t> LobbySessionAssistant::PlanAutoWatch(const ClientGameItems& games,
                                                               std::int32_t screenWidth) const {
    std::vector<const ClientGameItem*> featured;
    for (const ClientGameItem& game : games)
        if (game.gameWord & ClientGameItem::kFeatured)
            featured.push_back(&game);
    if (!featured.empty()) {
        // The stable sort keeps list order among games with equal viewer counts: viewers 3, 8, 3
        // give the second game, then the first, then the third. All featured ids are returned,
        // private ones included; AutoWatchGames applies the board limit and handles private
        // entries.
        std::stable_sort(featured.begin(), featured.end(), [](const auto* a, const auto* b) {
            return a->viewerCount > b->viewerCount;
        });
        std::vector<std::int32_t> ids;
        for (const ClientGameItem* game : featured)
            ids.push_back(game->gameId);
        return ids;
    }
    // The smaller of both counts limits the choice. At width 1000 the width rule gives 4; a window
    // that offers 6 boards still leaves 4 picks, while one that offers 3 lowers it to 3.
    const std::int32_t picks =
        std::min(GetBoardCountForWidth(screenWidth), GetMultiBoardCount(screenWidth));
    return PickGames(games, picks);
}

std::vector<std::int32_t> LobbySessionAssistant::PickGames(const ClientGameItems& games,
                                                           std::int32_t picks) const {
    std::vector<std::int32_t> ids;
    for (std::int32_t pick = 0; pick < picks; ++pick) {
        const ClientGameItem* mostWatched = nullptr;
        const ClientGameItem* highestRated = nullptr;
        for (const ClientGameItem& game : games) {
            // Games picked in earlier rounds are skipped by id, so every round adds a different
            // game, and list entries sharing an id are picked once at most.
            if (!(game.gameWord & kWatchableKind) || game.IsPrivate() ||
                std::find(ids.begin(), ids.end(), game.gameId) != ids.end())
                continue;
            // Both comparisons are strict, so the earlier entry wins a tie. The first candidate of
            // a round fills both pointers, which is why testing mostWatched alone is enough below.
            if (!mostWatched || game.viewerCount > mostWatched->viewerCount)
                mostWatched = &game;
            if (!highestRated || game.GetTopRating() > highestRated->GetTopRating())
                highestRated = &game;
        }
        if (!mostWatched)
            break;
        const bool lone = games.size() == 1 && ids.empty();
        // Viewers decide only above one; otherwise the rating does. Take A with 5 viewers and
        // rating 1500, B with 1 and 2000, C with 0 and 2100. Round one picks A for its 5 viewers.
        // In round two B leads with 1 viewer, which is not enough, so C is picked for its rating.
        ids.push_back(mostWatched->viewerCount > 1 || lone ? mostWatched->gameId
                                                           : highestRated->gameId);
    }
    return ids;
}

void LobbySessionAssistant::AutoWatchGames(const std::vector<std::int32_t>& ids,
                                           const ClientGameItems& games) {
    if (ids.empty()) {
        ShowLine(GetMessageText(kMsgNoGameToWatch));
        return;
    }
    // A single game goes through WatchGame, which may replace a watched game, whereas several
    // games are opened directly with multiBoard true.
    if (ids.size() == 1) {
        if (const ClientGameItem* game = FindGame(games, ids.front()))
            WatchGame(*game);
        return;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    GetScreenSize(width, height);
    const auto boards = static_cast<std::size_t>(GetMultiBoardCount(width));
    // The limit counts positions, not opened games: with 4 boards and 6 ids only the first four
    // are tried, and one that is private or no longer listed uses up its place without a
    // substitute.
    for (std::size_t index = 0; index < ids.size() && index < boards; ++index)
        if (const ClientGameItem* game = FindGame(games, ids[index]))
            OpenGameOrSayPrivate(*game, true);
}

std::int32_t LobbySessionAssistant::GetBoardCountForWidth(std::int32_t screenWidth) {
    if (screenWidth < kNarrowScreen)
        return kFewBoards;
    if (screenWidth <= kMediumScreen)
        return kSomeBoards;
    return kManyBoards;
}

std::int32_t LobbySessionAssistant::GetMultiBoardCount(std::int32_t screenWidth) const {
    const std::int32_t count =
        multiBoard_ ? multiBoard_->GetBoardCount(screenWidth) : GetBoardCountForWidth(screenWidth);
    // The lower bound also covers a window that reports fewer boards, so a reported count of 0 or
    // 1 becomes 2.
    return std::max(count, kFewBoards);
}

// --- the operator's games ---

void LobbySessionAssistant::SaveOperatorGame(const GameRecord& game) {
    // A record that carries no game is ignored, as is a call that comes in while another is still
    // being handled.
    if (savingOperatorGame_ || !game.game)
        return;
    savingOperatorGame_ = true;
    record.Note("SaveOperatorGame " + std::to_string(game.value1));
    savingOperatorGame_ = false;
}

// --- the lobby manager's present calls ---

void LobbySessionAssistant::Open(std::int32_t id, GameSession::Kind kind) {
    // Sessions made here have only an id and no start record. MayOpenGame is not asked, so neither
    // the opening switch nor the check for an open session of that id applies on this path.
    switch (kind) {
    case GameSession::Kind::kPlay:
        sessions_->Add(std::make_unique<PlayGameSession>(id));
        break;
    case GameSession::Kind::kTactics:
        sessions_->Add(std::make_unique<TacticGameSession>(id));
        break;
    case GameSession::Kind::kWatch:
        sessions_->Add(std::make_unique<WatchSession>(id));
        break;
    case GameSession::Kind::kOther:
        sessions_->Add(std::make_unique<GameSession>(id));
        break;
    }
}

bool LobbySessionAssistant::HasPlayOrTacticsSession() const {
    return CountPlaySessions() > 0 || CountTacticsSessions() > 0;
}

void LobbySessionAssistant::Handle(SocketsMessage& message, const ClientGameItems& games) {
    record.Note("Handle " + std::to_string(message.type) + "/" + std::to_string(message.subType));
    // Everything that is not 200 is handed on as a game. DeliverSessionGame tells the operator's
    // games apart itself and drops a message that cannot be read as a game record.
    if (message.subType == 200)
        DeliverGameAction(message);
    else
        DeliverSessionGame(message, games);
}

// --- helpers ---

void LobbySessionAssistant::PlayNewGameSound() {
    if (params_ && params_->IsSoundOn(GameServerParams::SoundNewGame))
        OnlineSounds::PlayNewGameSound();
}

void LobbySessionAssistant::ShowLine(const SString& text) const {
    if (manager_)
        manager_->AddOutputLine(text, LobbyManager::kColourSystem, LobbyManager::kNormal);
}

void LobbySessionAssistant::BroadcastEvent(std::int32_t kind, void* data,
                                           std::int32_t value) const {
    if (!manager_)
        return;
    // The event lives on the stack and ends with this call, so a receiver must not keep its
    // address.
    LobbyEvent event(kind, data, value);
    manager_->Broadcast(event);
}

std::uint32_t LobbySessionAssistant::GetRoomFlags() const {
    // Zero without a manager makes every flag test fail, which also keeps automatic watching from
    // starting.
    return manager_ ? manager_->GetCurrentRoom().flags : 0;
}

std::int32_t LobbySessionAssistant::GetOwnId() const {
    return manager_ ? manager_->GetLocalPlayerId() : 0;
}

std::uint32_t LobbySessionAssistant::GetOwnState() const {
    LocalPlayerItem* own = manager_ ? manager_->GetLocalPlayer() : nullptr;
    return own ? own->GetState() : 0;
}

bool LobbySessionAssistant::TournamentHoldsEvent() const {
    TournamentAssistant* tournament = manager_ ? manager_->GetTournamentAssistant() : nullptr;
    return tournament && !tournament->HasNoEvent();
}

WatchSession* LobbySessionAssistant::OpenWatchSession(const RZStartGameData& start,
                                                      bool multiBoard) {
    // An empty factory selects the plain WatchSession. A factory may also return null; then
    // nothing joins the list and the caller gets null.
    std::unique_ptr<WatchSession> session = watchFactory_
                                                ? watchFactory_(start, multiBoard)
                                                : std::make_unique<WatchSession>(start, multiBoard);
    if (!session)
        return nullptr;
    return static_cast<WatchSession*>(sessions_->Add(std::move(session)));
}
