// The event messages through the loopback server: the director's announcement reaches the
// server with its chat record, category and event type; a notice and the clear message reach
// the player's client; a private line goes to the player.
#include "app/online/events/servertournament.h"
#include "app/online/events/tests/eventlobbyclients.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EventMessages, TravelThroughTheServerToTheirReceivers) {
    EventLobbyClients clients;
    ASSERT_TRUE(clients.Start());
    ServerTournament event(SString("director"), &clients.Director());
    event.category = 1;
    event.invitation = SString("Swiss\\nnine rounds");
    event.Announce();
    ASSERT_TRUE(clients.WaitForServerLine("ANNOUNCE "));
    EXPECT_TRUE(
        clients.WaitForServerLine("ANNOUNCE text=Swiss nine rounds tail=2 category=1 type=0"));

    const std::int32_t player = clients.PlayerId();
    event.SendNotice(player, 3);
    EXPECT_TRUE(clients.WaitForServerLine("EVENT sub=30 "));
    EXPECT_TRUE(clients.WaitForPlayerRouted(30));

    event.GetPlayers().FindOrAdd(SString("Guest"), 0, 0);
    event.SendClearToAll();
    EXPECT_TRUE(clients.WaitForPlayerRouted(35));

    event.SendTextToUser(SString("Round 1 starts"), player, false);
    EXPECT_TRUE(clients.WaitForServerLine("CHAT"));
}

} // namespace
