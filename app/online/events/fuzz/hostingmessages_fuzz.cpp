// The routed event messages a hosting director's client reads: the input's first byte picks
// the sub-type and whether a simul or a running Swiss tournament is hosted, the rest is the
// payload. Each message goes to the hosting assistant as the lobby offers it; a message cut
// short or carrying a refused string must change nothing and must not read past its end.
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/online/connection/messagekind.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/events/simul.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The sub-types of the routed messages a director's client is offered; 20 is a sub-type no
// part of the client reads, offered as one the assistant must leave alone.
constexpr std::uint16_t kHostedSubTypes[] = {Wire(RoutedType::StartGame),
                                             Wire(RoutedType::RestartGame),
                                             20,
                                             Wire(RoutedType::SessionRecordA),
                                             Wire(RoutedType::TournamentGameStart),
                                             Wire(RoutedType::FinishedGame),
                                             Wire(RoutedType::TournamentEnd),
                                             Wire(RoutedType::RegistrationAnswer),
                                             Wire(RoutedType::SimulGameStart),
                                             Wire(RoutedType::SimulModeGameStart),
                                             Wire(RoutedType::RegistrationEnd),
                                             Wire(RoutedType::TournamentResultReport),
                                             Wire(RoutedType::TournamentRecord)};

// A manager whose sends go nowhere: a fuzz run talks to no server.
class HostingFuzzManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage&, std::int32_t = 0) override { return 1; }
};

void HostSwiss(HostingAssistant& assistant) {
    assistant.CreateTournament();
    ServerTournament& tournament = *assistant.GetTournament();
    tournament.kind = KindSwiss;
    tournament.roundCount = 3;
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        tournament.GetPlayers().FindOrAdd(SString(name), 1800, 0);
    tournament.Start();
    tournament.PairSwissRound();
}

void HostSimul(HostingAssistant& assistant) {
    assistant.CreateSimul();
    Simul& simul = *assistant.GetSimul();
    simul.mode = Simul::ModeWaitingList;
    simul.GetPlayers().FindOrAdd(SString("Anna"), 1800, 0);
    simul.StartSimul();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 200000)
        return 0;
    // The lobby manager keeps its small files in the working folder: the run's scratch folder.
    static const bool inScratch = [] {
        std::filesystem::current_path(fuzz::ScratchFolder());
        return true;
    }();
    (void)inScratch;
    RandomGenerator random(4711);
    RandomGenerator::SetGlobal(&random);
    TournamentAssistant::SetMaker([](LobbyManager& lobby) {
        return std::make_unique<HostingAssistant>(lobby, HostingAssistant::Dialogs());
    });
    {
        HostingFuzzManager manager(LogonIdentity("Director"), nullptr);
        manager.GetLocalPlayer()->userId = 500;
        manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7001, SString("Anna")));
        manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7002, SString("Boris")));
        auto& assistant = static_cast<HostingAssistant&>(*manager.GetTournamentAssistant());
        const std::uint8_t choice = data[0];
        if (choice & 0x80)
            HostSimul(assistant);
        else if (choice & 0x40)
            HostSwiss(assistant);
        constexpr std::size_t kKinds = sizeof kHostedSubTypes / sizeof kHostedSubTypes[0];
        SocketsMessage message(UserDataMessage::kType, 7001, 500);
        message.subType = kHostedSubTypes[(choice & 0x3F) % kKinds];
        if (size > 1)
            message.GetStream().Write(data + 1, static_cast<std::int32_t>(size - 1));
        assistant.OfferMessage(message);
        manager.Dispatch(message);
    }
    TournamentAssistant::SetMaker(nullptr);
    RandomGenerator::SetGlobal(nullptr);
    return 0;
}
