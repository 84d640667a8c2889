/*
 * Copies game items together with their player lists and picks the list picture from the game's
 * bits. An item may have no player list, and copying keeps that null.
 */
#include "app/online/models/clientgameitem.h"

#include <algorithm>

namespace {

// Game word bits of the speed classes.
constexpr std::uint16_t kBulletWord = 0x40;
constexpr std::uint16_t kBlitzWord = 0x80;
constexpr std::uint16_t kLongerWord = 0x100;

} // namespace

ClientGameItem::ClientGameItem(std::int32_t gameId)
    : GameItem(gameId), players_(std::make_unique<PlayerItemList>()) {}

ClientGameItem::ClientGameItem(const ClientGameItem& other)
    : GameItem(other), state(other.state), code(other.code),
      players_(other.players_ ? std::make_unique<PlayerItemList>(*other.players_) : nullptr) {}

ClientGameItem& ClientGameItem::operator=(const ClientGameItem& other) {
    if (this != &other) {
        // The copy is made in full before anything is moved in, so an exception while copying
        // leaves this item unchanged.
        ClientGameItem copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ClientGameItem::~ClientGameItem() = default;

// The first matching test wins, so their order is the priority: word 0x82, blitz and open, gives 2
// and never reaches the open-game pictures 5 to 7.
std::int32_t ClientGameItem::GetImageIndex() const {
    if (gameWord & kShownKind)
        return 8;
    if (gameWord & kBulletWord)
        return 1;
    if (gameWord & kBlitzWord)
        return 2;
    if (gameWord & kLongerWord)
        return 3;
    if (gameWord & kTypeBit4)
        return 4;
    if (!(gameWord & kOpenGame))
        return 0;
    if (gameFlags & kPrivate)
        return 6;
    return (gameWord & kFeatured) ? 7 : 5;
}

std::int32_t ClientGameItem::GetTopRating() const {
    return std::max(whiteRating, blackRating);
}
