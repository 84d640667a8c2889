#pragma once
// LobbyPhotoListener: what the lobby tells a window whose tip shows a player's photo. The window
// implements it and registers with its manager's media handler
// (LobbyMediaHandler::AddPhotoListener).
class LobbyPhotoListener {
public:
    virtual ~LobbyPhotoListener() = default;
    // The photo last asked for is settled: the photo cache holds it, or the player has none.
    virtual void OnPhotoSettled() = 0;
};
