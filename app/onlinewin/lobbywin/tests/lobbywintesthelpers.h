#pragma once
// What the lobby window's tests share: a shown host window with the grid's design settings,
// the lobby manager's test bed, a lobby manager that keeps what it sends instead of sending
// it, and a lobby window made, laid out and logged on for the test.
#include "app/online/connection/logonclientconnection.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/settings/gameserverparams.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

// A message the manager was given to send: its type and the 32-bit words of its payload.
struct SentMessage {
    std::uint16_t type = 0;
    std::int32_t userId = 0;
    std::int32_t value = 0;
    std::vector<std::int32_t> words;
    // The message itself.
    SocketsMessage message;
};

class RecordingLobbyManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t) override {
        SentMessage sent{message.type, message.userId, message.value, {}, message};
        SocketsMessage copy(message);
        if (copy.HasPayload()) {
            DataBuffer& payload = copy.GetReadStream();
            payload.Rewind();
            while (payload.Available() >= 4)
                sent.words.push_back(payload.ReadInt());
        }
        this->sent.push_back(sent);
        return 0;
    }
    // The messages of the type sent so far.
    std::vector<SentMessage> OfType(std::uint16_t type) const {
        std::vector<SentMessage> found;
        for (const SentMessage& message : sent)
            if (message.type == type)
                found.push_back(message);
        return found;
    }
    std::vector<SentMessage> sent;
};

// A lobby window whose manager records, or whose manager cannot be made.
class TestLobbyWin : public LobbyWin {
public:
    using LobbyWin::LobbyWin;
    std::unique_ptr<LobbyManager> MakeLobbyManager(const LogonIdentity& identity,
                                                   LobbyManagerWinLink& link) override {
        if (failManager)
            throw std::runtime_error("no manager");
        return std::make_unique<RecordingLobbyManager>(identity, &link);
    }
    RecordingLobbyManager* Recorder() const {
        return static_cast<RecordingLobbyManager*>(GetLobbyManager());
    }
    bool failManager = false;
};

class LobbyWinTest : public HostWindowTest {
protected:
    LobbyWinTest() : HostWindowTest(Size(1000, 700), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        caller = std::make_unique<AsyncCaller>();
    }
    void TearDown() override {
        lobby.reset();
        Pump();
        caller.reset();
        HostWindowTest::TearDown();
    }
    // A lobby window on the host, its manager made and its panes laid out.
    TestLobbyWin& Open(bool failManager = false) {
        lobby = std::make_unique<TestLobbyWin>(host.get());
        lobby->failManager = failManager;
        lobby->SetOnlineSettings(&settings);
        lobby->CreateLobbyManager(LogonIdentity(SString("Tester")));
        if (LobbyManager* manager = lobby->GetLobbyManager())
            bed.output.Hear(*manager);
        lobby->InitPanes();
        lobby->SetPosSizePixel(Point(0, 0), Size(1000, 700));
        lobby->ApplyLayout();
        lobby->Show();
        Pump();
        return *lobby;
    }
    // The server accepts the log-on.
    void LogOn() {
        LogonAnswer answer;
        answer.ownUserId = 77;
        lobby->GetLobbyManager()->OnLogonAccepted(answer);
        lobby->Recorder()->sent.clear();
    }

    GridTestApp app;
    LobbyTestBed bed;
    GameServerParams settings;
    std::unique_ptr<AsyncCaller> caller;
    std::unique_ptr<TestLobbyWin> lobby;
};
