// The chairman's lobby: a chairman sets the moves every game of a thematic room starts from.
#include "app/chess/gamesnapshot.h"
#include "app/chess/rzgame.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"

namespace {

// The room flags of a thematic room and of a room kept for the staff.
constexpr std::uint32_t kThematicRoomFlag = 0x40000;
constexpr std::uint32_t kStaffRoomFlag = 0x8000;
constexpr std::int16_t kLowestRoomMovesRank = 3;
constexpr std::int16_t kLowestStaffRoomMovesRank = 9;

} // namespace

bool LobbyManager::SendRoomMoves(const RZGame& game) {
    SocketsMessage message = OwnRouted(RoutedType::RoomMoves, currentRoom_.roomId);
    // The game with a cursor at its start: int32 0, then the game.
    GameWithCursor(game).Write(message.GetStream());
    Send(message);
    return true;
}

bool LobbyManager::MaySetRoomMoves() const {
    const std::int16_t rank = ownPlayer_ ? ownPlayer_->GetMemberRank() : 0;
    if (rank < kLowestRoomMovesRank || (currentRoom_.flags & kThematicRoomFlag) == 0)
        return false;
    return (currentRoom_.flags & kStaffRoomFlag) == 0 || rank >= kLowestStaffRoomMovesRank;
}
