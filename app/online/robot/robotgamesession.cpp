/*
 * Puts the robot's conduct on top of PlayGameSession's events: game events arrive here, the robot
 * supplies judgement and machine data, and the lobby supplies the user's idle time and account
 * state. The override of OnGameOver runs the played game's end first and then hands ply count,
 * opponent and colour to the overload that does the robot's part, whose last step closes the
 * window.
 */
#include "app/online/robot/robotgamesession.h"

#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/robotlobby.h"

#include <string>
#include <utility>

RobotGameSession::RobotGameSession(EngineRobot& robot, RobotLobby& lobby,
                                   const RZStartGameData& start)
    : PlayGameSession(start), robot_(robot), lobby_(lobby) {}

PlayServerRobotGameKernel* RobotGameSession::GetRobotKernel() const {
    return robot_.GetKernel();
}

RZPlayer RobotGameSession::MakePlayer(const SString& name, const SString& engineText) {
    RZPlayer player;
    player.SetLastName(name);
    player.SetFirstName(engineText);
    // The field itself shows whether it cut the text: a stored name as long as the text went in
    // whole and needs no shortening.
    if (player.GetFirstName().Len() >= engineText.Len())
        return player;
    std::string shortened = engineText.GetStr();
    for (const auto& [longer, shorter] : {std::pair{"Human", "Hum"}, std::pair{"Dynamic", "Dyn"},
                                          std::pair{"32-bit", "w32"}, std::pair{"1-cpu", "1cpu"}}) {
        // The search resumes behind the inserted text, so every occurrence is replaced and the
        // loop ends.
        for (std::size_t at = shortened.find(longer); at != std::string::npos;
             at = shortened.find(longer, at + std::char_traits<char>::length(shorter)))
            shortened.replace(at, std::char_traits<char>::length(longer), shorter);
    }
    player.SetFirstName(SString(shortened.c_str()));
    return player;
}

void RobotGameSession::OnAbortOffer() {
    if (!DeclinesAbortOffer())
        PlayGameSession::OnAbortOffer();
}

void RobotGameSession::OnAborted() {
    // A repeated abort writes no second chat line, but still closes the window.
    if (!IsAborted()) {
        ShowText(GetMessageText(kMsgGameAborted) + SString(": ") + GetOpponentName());
        SetAborted();
    }
    CloseWindow();
}

bool RobotGameSession::DeclinesAbortOffer() {
    if (lobby_.UserIdleSeconds() < kIdleAbortSeconds)
        return false;
    UserDataMessage decline(kSessionRequestSubType);
    const RZGameStatusChange request(kDeclineAbortRequest, GetId(), GetOwnId());
    request.Write(decline.GetStream());
    SendMessageWithValue(decline, 1);
    return true;
}

bool RobotGameSession::OnOpponentDrawOffer() {
    if (robot_.IsDrawAcceptable()) {
        drawOfferPending_ = false;
        return true;
    }
    drawOfferPending_ = true;
    return false;
}

void RobotGameSession::OnMoveApplied(std::int32_t plyCount, bool userIsWhite) {
    // White reports after plies 40, 80 and 120, Black after 41, 82 and 123; ply 0 is kept out
    // because 0 divides evenly.
    const std::int32_t every = userIsWhite ? kReportPlies : kReportPlies + 1;
    if (plyCount > 0 && plyCount % every == 0)
        SendMachineReport(start.GetOpponentId());
}

void RobotGameSession::OnGameOver(std::int32_t plies, std::int32_t opponentId, bool userIsWhite) {
    robot_.StopThinking();
    robot_.RecordGame(opponentId, userIsWhite);
    SendMachineReport(opponentId);
    if (lobby_.IsMarkedMachineAccount() && plies >= kApplausePlies)
        lobby_.ApplaudPlayer(opponentId);
    CloseWindow();
}

void RobotGameSession::OnGameOver() {
    PlayGameSession::OnGameOver();
    const PlaySessionKernelLink* kernel = GetPlayKernel();
    // Without a kernel the game counts as 0 plies, too short for applause.
    OnGameOver(kernel ? kernel->GetPlyCount() : 0, GetOpponentId(), IsUserWhite());
}

void RobotGameSession::LoseOnTime() {
    PlayGameSession::LoseOnTime();
    lobby_.SwitchRobotOff();
}

bool RobotGameSession::SendMachineReport(std::int32_t opponentId) {
    SocketsMessage report;
    // With no report ready nothing goes out and the counter stays.
    if (!robot_.BuildMachineReport(report))
        return false;
    report.type = Wire(MessageType::UserData);
    SendMessageWithValue(report, opponentId);
    ++reportsSent_;
    return true;
}
