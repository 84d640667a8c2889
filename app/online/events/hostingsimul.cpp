// The hosting assistant's simul side: creating, resuming and closing the simul the user gives,
// its invitation wizard and room text, its play frame, and the server's game starts of its
// boards (routed sub-types 10 and 11).
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/simul.h"
#include "app/online/events/simulcloser.h"
#include "app/online/lobby/lobbymanager.h"

#include <filesystem>

// Null means either no event at all or an event of another kind, so callers use the result as a
// type test as well as a presence test.
Simul* HostingAssistant::GetSimul() const {
    return dynamic_cast<Simul*>(event.get());
}

SString HostingAssistant::GetSimulFilePath() const {
    // A path that has been set wins; otherwise the name is Default.simul in the client folder, or
    // in the temporary folder when there is no system info.
    if (simulFilePath.Len() > 0)
        return simulFilePath;
    const SystemInfo* info = GetSystemInfo();
    const std::filesystem::path folder =
        info ? std::filesystem::path(info->GetClientFolder().GetFull().GetStr())
             : std::filesystem::temp_directory_path();
    return SString((folder / "Default.simul").string().c_str());
}

void HostingAssistant::CreateSimul() {
    // The previous event, of whatever kind, is destroyed before the new simul is built, so the two
    // never exist side by side.
    event.reset();
    auto simul = std::make_unique<Simul>(link.get(), OwnName());
    const SString path = GetSimulFilePath();
    // The error_code overload reports a failure instead of throwing, so a folder that can't be
    // made does not stop the creation.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path.GetStr()).parent_path(),
                                        ignored);
    simul->SetFilePath(path);
    // The handler belongs to the simul itself, so it schedules the deletion instead of doing it: a
    // direct DeleteSimul would destroy the simul while its own handler is still running.
    simul->SetCloseHandler([this] {
        ScheduleSimulClose();
        manager.SendOwnStatus();
    });
    event = std::move(simul);
}

void HostingAssistant::DeleteSimul() {
    // An event of another kind stays untouched.
    if (GetSimul())
        event.reset();
}

bool HostingAssistant::NewSimul() {
    CreateSimul();
    Simul& simul = *GetSimul();
    // Without a sheet callback this counts as cancelled, and the simul just created is dropped
    // again.
    const bool finished = dialogs.runSimulSheet && dialogs.runSimulSheet(simul);
    if (finished) {
        link->SendRoomText(simul.GetInvitationHtml());
        SendInvitation();
        OpenPlayerCollectDialog();
    } else {
        DeleteSimul();
    }
    // Sent for both outcomes, once the simul has been kept or dropped.
    manager.SendOwnStatus();
    return finished;
}

void HostingAssistant::ResumeSimul() {
    CreateSimul();
    Simul& simul = *GetSimul();
    simul.Load();
    simul.resumed = 1;
    // An empty simul stays in place here without a frame; OpenSimul relies on that to report it
    // and then remove it.
    if (simul.GetPlayers().GetCount() > 0)
        OpenSimulFrame();
}

long HostingAssistant::SimulCloser::OnClose(void*) {
    assistant.DeleteSimul();
    assistant.manager.SendOwnStatus();
    return 0;
}

bool HostingAssistant::OpenSimulFrame() {
    Simul* simul = GetSimul();
    if (!simul)
        return false;
    // The lobby opens the boards of its players, or says that it has none.
    EventBoardList boards{simul->title, {}, simul};
    const PlayerCollector& players = simul->GetPlayers();
    for (std::int32_t k = 0; k < players.GetCount(); ++k)
        boards.players.push_back(players.GetEntry(k)->name);
    return manager.OpenEventBoards(boards);
}

bool HostingAssistant::OpenSimul() {
    // A simul already held is shown as it is; the file is read only when there is none.
    if (HasSimul())
        return OpenSimulFrame();
    ResumeSimul();
    if (GetSimul() && GetSimul()->GetPlayers().GetCount() == 0) {
        OpenSimulFrame(); // tells the user "No players"
        DeleteSimul();
    }
    return HasSimul();
}

void HostingAssistant::ReconnectSimulBoards() {
    if (Simul* simul = GetSimul())
        simul->ReconnectBoards();
}

void HostingAssistant::ScheduleSimulClose() {
    AnnounceEventClosed();
    // The closer is built at the first close and reused for later ones.
    if (!simulCloser)
        simulCloser = std::make_unique<SimulCloser>(*this);
    simulCloser->Schedule(kSimulCloseDelay);
}

bool HostingAssistant::OnSimulStartGame(const SocketsMessage& message) {
    Simul* simul = GetSimul();
    if (!simul)
        return false;
    // Reading works on a copy, so the const message is still unread for another handler when this
    // returns false.
    SocketsMessage copy;
    copy.CopyFrom(message);
    RZStartGameData start;
    // Starts without the simul flag are declined and leave the simul unchanged.
    if (!start.Read(copy) || (start.flags & RZSessionData::kSimul) == 0)
        return false;
    simul->TakeStartData(start);
    return true;
}

bool HostingAssistant::OnSimulGameStarted(const SocketsMessage& message) {
    SocketsMessage copy;
    copy.CopyFrom(message);
    RZStartGameData start;
    if (!start.Read(copy) || (start.flags & RZSessionData::kSimul) == 0)
        return false;
    // A board session already open takes the start through the lobby.
    if (manager.FindSession(start.sessionId))
        return false;
    Simul* simul = GetSimul();
    if (!simul)
        return false;
    simul->TakeStartData(start);
    return true;
}
