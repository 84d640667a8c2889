// The event messages through the loopback server: the director's announcement reaches the
// server with its chat record, category and event type; a notice and the clear message reach
// the player's client; a private line goes to the player.
#include "app/online/events/servertournament.h"
#include "app/online/events/simul.h"
#include "app/online/events/tests/eventlobbyclients.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each step settles the exchange (see EventLobbyClients::Settle) before it looks, so that what
// was not sent fails at once instead of at a ceiling.
TEST(EventMessages, TravelThroughTheServerToTheirReceivers) {
    EventLobbyClients clients;
    ASSERT_TRUE(clients.Start());
    ServerTournament event(SString("director"), &clients.Director());
    event.category = 1;
    event.invitation = SString("Swiss\\nnine rounds");
    event.Announce();
    ASSERT_TRUE(clients.Settle());
    EXPECT_TRUE(clients.HasServerLine("ANNOUNCE text=Swiss nine rounds tail=2 category=1 type=0"));

    const std::int32_t player = clients.PlayerId();
    event.SendNotice(player, 3);
    ASSERT_TRUE(clients.Settle());
    EXPECT_TRUE(clients.HasServerLine("EVENT sub=30 "));
    EXPECT_TRUE(clients.PlayerReceivedRouted(30));

    event.GetPlayers().FindOrAdd(SString("Guest"), 0, 0);
    event.SendClearToAll();
    ASSERT_TRUE(clients.Settle());
    EXPECT_TRUE(clients.PlayerReceivedRouted(35));

    event.SendTextToUser(SString("Round 1 starts"), player, false);
    ASSERT_TRUE(clients.Settle());
    EXPECT_TRUE(clients.HasServerLine("CHAT"));
}

TEST(EventMessages, ASimulBoardStartOpensItsGameForThePlayer) {
    EventLobbyClients clients;
    ASSERT_TRUE(clients.Start());
    Simul simul(&clients.Director(), SString("director"));
    simul.title = SString("Evening Simul");
    simul.GetPlayers().FindOrAdd(SString("Guest"), 1500, 0);
    simul.StartBoard(simul.GetWhiteName(0), simul.GetBlackName(0), false, 0);
    ASSERT_TRUE(clients.Settle());
    EXPECT_TRUE(clients.HasServerLine("SIMULSTART sub=31 session=9001 white=director black=Guest"));
    EXPECT_TRUE(clients.PlayerReceivedRouted(10));
    simul.StartBoard(simul.GetWhiteName(0), simul.GetBlackName(0), true, 0);
    ASSERT_TRUE(clients.Settle());
    EXPECT_TRUE(clients.HasServerLine("SIMULSTART sub=32 "));
}

} // namespace
