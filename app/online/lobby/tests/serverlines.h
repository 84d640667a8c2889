#pragma once
// The loopback server's report lines of one test, taken in order, and what a manager sent among
// them: the test sends a round trip request behind the manager's messages, and since one
// connection keeps its messages in order, the server's report of that request ends the wait at
// once, whatever the manager left out.
#include "app/online/connection/messagekind.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "common/testing/pumpmessages.h"

#include <string>
#include <vector>

class ServerLines {
public:
    explicit ServerLines(LobbyServer& server) : server_(server) {}

    // Takes the lines so far: what is looked for comes after them.
    void Take() {
        server_.HasLine("");
        taken_ = server_.Lines().size();
    }
    // The lines starting with the prefix that the server reported, after the ones taken, up to
    // its report of a round trip request the manager sends now; the lines up to it are taken.
    // The list ends early when a connection ended (Ended).
    std::vector<std::string> SentBy(LobbyManager& manager, const std::string& prefix) {
        const std::int32_t own = manager.GetOwnId();
        ++requests_;
        const std::string behind = "RECEIVED type=10 user=" + std::to_string(own) +
                                   " value=" + std::to_string(requests_) + " ";
        manager.Send(SocketsMessage(MessageType::RoundTripRequest, own, requests_));
        std::vector<std::string> sent;
        ardenix_testing::PumpUntil([&] {
            server_.HasLine("");
            for (const auto& lines = server_.Lines(); taken_ < lines.size();) {
                const std::string& line = lines[taken_++];
                if (line == "EOF")
                    ended_ = true;
                if (line.starts_with(behind) || ended_)
                    return true;
                if (line.starts_with(prefix))
                    sent.push_back(line);
            }
            return false;
        });
        return sent;
    }
    // Whether the server reported the end of a connection among the lines taken.
    bool Ended() const { return ended_; }

private:
    LobbyServer& server_;
    std::size_t taken_ = 0;
    std::int32_t requests_ = 0;
    bool ended_ = false;
};
