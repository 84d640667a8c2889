/*
 * Lets the robot's engine play the user's side of a server game by hooking into the steps of the
 * base kernel. BeginRunning or an opponent's move leads to ThinkNow, the found move comes back
 * through the move link to PlayEngineMove, and AfterUserMove starts PonderNow for the opponent's
 * time. The reply that the ponder link stores serves only the bracketed message; the robot's own
 * CheckPonderHit settles whether the search runs on. Both links point into this object and are
 * cleared before it goes.
 */
#include "app/online/robot/playserverrobotgamekernel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/robotgamesession.h"
#include "app/online/robot/robotlobby.h"

#include <algorithm>
#include <filesystem>
#include <string>

PlayServerRobotGameKernel::PlayServerRobotGameKernel(EngineRobot& robot, RZGame* game,
                                                     bool ownsGame, GameKernelWinLink* link,
                                                     const ClockTickSource& ticks,
                                                     PlayGameSession* session,
                                                     std::unique_ptr<ClockTimer> timer)
    : PlayServerGameKernel(game, ownsGame, link, ticks, session, std::move(timer)), robot_(robot) {
    receiver_.kernel = this;
    robot_.SetKernel(this);
}

PlayServerRobotGameKernel::~PlayServerRobotGameKernel() {
    // The search stops first, then the links are cleared so that no later result reaches the
    // receiver that dies with this object; the null kernel comes last and lets the robot look for
    // a new game.
    robot_.StopThinking();
    ClearRobotLinks();
    robot_.SetKernel(nullptr);
}

long PlayServerRobotGameKernel::EngineReceiver::OnMove(void* move) {
    if (move)
        kernel->PlayEngineMove(*static_cast<const Move*>(move));
    return 0;
}

long PlayServerRobotGameKernel::EngineReceiver::OnPonder(void* move) {
    if (move)
        kernel->StoreExpectedReply(*static_cast<const Move*>(move));
    return 0;
}

Link PlayServerRobotGameKernel::MoveLink() {
    return Link(&receiver_, static_cast<Link::Function>(&EngineReceiver::OnMove));
}

void PlayServerRobotGameKernel::ClearRobotLinks() {
    robot_.SetMoveLink(Link());
    robot_.SetPonderLink(Link());
}

bool PlayServerRobotGameKernel::EndsByRules() {
    // CheckGameEnd runs only while no result stands, so an existing result is not judged again.
    return GetResult() != kNoResult || CheckGameEnd(true);
}

void PlayServerRobotGameKernel::ThinkNow() {
    if (EndsByRules()) {
        ClearRobotLinks();
        return;
    }
    robot_.SetMoveLink(MoveLink());
    // Without a ponder link, a search on the robot's own turn cannot store an expected reply.
    robot_.SetPonderLink(Link());
    robot_.Think(GetCursor());
}

void PlayServerRobotGameKernel::PonderNow() {
    expectedReply_ = Move();
    expectedAtPly_ = -1;
    if (EndsByRules()) {
        ClearRobotLinks();
        return;
    }
    // The move link is needed while pondering too: on a hit the same search runs on, and its move
    // arrives without a call of ThinkNow.
    robot_.SetMoveLink(MoveLink());
    robot_.SetPonderLink(Link(&receiver_, static_cast<Link::Function>(&EngineReceiver::OnPonder)));
    robot_.Ponder(GetCursor());
}

void PlayServerRobotGameKernel::StoreExpectedReply(const Move& move) {
    expectedReply_ = move;
    expectedAtPly_ = GetCurrentPly();
}

void PlayServerRobotGameKernel::ShowPonderHit() {
    // Both values are copied and cleared before the checks, so an early return leaves no stale
    // guess for a later move.
    const Move expected = expectedReply_;
    const int answered = expectedAtPly_;
    expectedReply_ = Move();
    expectedAtPly_ = -1;
    const PlayingModeSettings& mode = robot_.GetLobby().GetModeSettings();
    if (expected.IsNull() || !mode.sendExpectedMove || mode.mode == PlayingModeSettings::kHuman)
        return;
    const int plies = GetCurrentPly();
    // The guess counts only for the very next ply: one stored at ply 12 is compared when the game
    // stands at 13 and at no other count.
    if (plies == 0 || plies != answered + 1 || !(GetLastMove() == expected))
        return;
    // The move in the game's notation, without its number ("1...").
    std::string text = GetCursor().GetMoveText(plies - 1).GetStr();
    // Everything up to the last dot goes, so "1...e5" becomes "e5"; a text without a dot stays
    // whole.
    text.erase(0, text.find_last_of('.') == std::string::npos ? 0 : text.find_last_of('.') + 1);
    text.resize(std::min<std::size_t>(text.size(), kExpectedTextLength));
    if (!text.empty())
        ShowMessage(SString("(") + SString(text.c_str()) + ")");
}

void PlayServerRobotGameKernel::PlayEngineMove(const Move& move) {
    // A search that ends on the opponent's turn (a pondering stopped, an analysis shown in the
    // engine pane) plays no move for him.
    if (GetResult() != kNoResult || IsManualStartPending() || !IsUserToMove())
        return;
    ExecuteMove(move, GameCursor::kModeOverwrite, true, true);
}

bool PlayServerRobotGameKernel::AcceptsMoveInput() const {
    // Only the set-up of a set-up game is the user's.
    return HasLocalControl() && IsManualStartPending() && PlayServerGameKernel::AcceptsMoveInput();
}

void PlayServerRobotGameKernel::AfterUserMove(const Move& move) {
    PlayServerGameKernel::AfterUserMove(move);
    // While a position is still being set up, a move is part of the set-up and starts no
    // pondering.
    if (GetResult() == kNoResult && !(HasLocalControl() && IsManualStartPending()))
        PonderNow();
}

void PlayServerRobotGameKernel::OnOpponentMovePlayed(const Move& move) {
    if (auto* session = dynamic_cast<RobotGameSession*>(GetPlaySession()))
        session->OnMoveApplied(GetCurrentPly(), IsUserWhite());
    ShowPonderHit();
    if (EndsByRules())
        return;
    // A hit lets the running search go on.
    if (!robot_.CheckPonderHit(move))
        ThinkNow();
}

void PlayServerRobotGameKernel::BeginRunning() {
    PlayServerGameKernel::BeginRunning();
    // When the opponent is to move, nothing starts here; the first search follows his move.
    if (IsUserToMove())
        ThinkNow();
}

void PlayServerRobotGameKernel::OnOpponentResigned() {
    SetGameResult(kProgramLostToo);
}

void PlayServerRobotGameKernel::OnOpponentDrawOffer() {
    auto* session = dynamic_cast<RobotGameSession*>(GetPlaySession());
    if (!session || !session->OnOpponentDrawOffer()) {
        PlayServerGameKernel::OnOpponentDrawOffer();
        return;
    }
    // Stopping comes before the result, so the engine is not left searching in a drawn game.
    robot_.StopThinking();
    SetGameResult(kDraw);
    session->AcceptDraw();
    session->SendResult(kDraw);
}

void PlayServerRobotGameKernel::OnOpponentAcceptedDraw() {
    robot_.StopThinking();
    PlayServerGameKernel::OnOpponentAcceptedDraw();
}

void PlayServerRobotGameKernel::MarkEngineMoves() {
    PlayServerGameKernel::MarkEngineMoves();
    std::string text = robot_.GetMachineText().GetStr();
    const auto append = [&text](const std::string& part) {
        if (part.empty())
            return;
        if (!text.empty())
            text += ", ";
        text += part;
    };
    if (const ChessEngine64::EngineWrapper* engine = robot_.GetWrapper()) {
        if (const ChessEngine64::OpeningsBook* book = engine->GetBook())
            append(std::filesystem::path(book->GetName().GetStr()).filename().string());
        // The size is divided by 1024 for the text, so 65536 reads "64 MB"; it is left out unless
        // the engine runs and the size is not zero.
        if (robot_.GetEngineState() == EngineRobot::kRunning && engine->hashSize != 0)
            append(std::to_string(engine->hashSize / 1024) + " MB");
    }
    if (!text.empty())
        GetGame().body.AddGameComment(SString(text.c_str()), false);
}

void PlayServerRobotGameKernel::OnResultChanged() {
    static const char* const kResultTexts[] = {"0-1", "1/2", "1-0"};
    const int decided = GetResult();
    // The result value is the index into the texts, so this range check must stay in front of the
    // lookup and the table must keep the order black won, draw, white won.
    if (decided >= kBlackWon && decided <= kWhiteWon) {
        robot_.LearnFromGame(GetGame(), !IsUserWhite());
        robot_.SetGameResult(decided);
        const GameHeader& header = GetGame().header;
        robot_.GetLobby().AddOutputLine(header.whitePlayer.GetLastName() + "-" +
                                            header.blackPlayer.GetLastName() + " " +
                                            kResultTexts[decided],
                                        kResultLineColour, true);
    }
    PlayServerGameKernel::OnResultChanged();
}
