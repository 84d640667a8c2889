#pragma once
// ClientGameItem: one game of the room's game list as the lobby keeps it: the game item with
// the lobby's state of the game, the game's player list, and the picture the list shows for it.
#include "app/online/models/gameitem.h"
#include "app/online/models/playeritemlist.h"

#include <cstdint>
#include <memory>
#include <vector>

class ClientGameItem : public GameItem {
public:
    // A streamed game; in the lobby's list the highlighted one.
    static constexpr std::int32_t kStreamed = 0x800;
    static constexpr std::int32_t kHighlighted = 0x800;
    // Item states the lobby sets.
    static constexpr std::int32_t kStateFinished = 17;

    // An item without a player list.
    ClientGameItem() = default;
    // An item of the game with an empty player list of its own.
    explicit ClientGameItem(std::int32_t gameId);
    // Copies the player list deeply.
    ClientGameItem(const ClientGameItem& other);
    ClientGameItem& operator=(const ClientGameItem& other);
    ClientGameItem(ClientGameItem&& other) = default;
    ClientGameItem& operator=(ClientGameItem&& other) = default;
    ~ClientGameItem() override;

    // The picture: 8 for word 0x1000, else 1, 2, 3 for the speed classes 0x40, 0x80, 0x100,
    // 4 for 0x4; without 0x2 0; with 0x2 6 for a private kind, 7 for a featured game, else 5.
    std::int32_t GetImageIndex() const override;

    bool IsPrivate() const { return (gameFlags & kPrivate) != 0; }
    bool IsStreamed() const { return (gameFlags & kStreamed) != 0; }
    // The larger of the two players' ratings.
    std::int32_t GetTopRating() const;
    // The game's players; null for an item not made from a game id.
    PlayerItemList* GetPlayers() const { return players_.get(); }

    // Kept by the lobby: the game's state and its last status code (-1 none).
    std::int32_t state = 0;
    std::int32_t code = -1;

private:
    std::unique_ptr<PlayerItemList> players_;
};

// The games of a room's game list, in the server's order.
using ClientGameItems = std::vector<ClientGameItem>;
