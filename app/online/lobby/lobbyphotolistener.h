#pragma once
// LobbyPhotoListener: what the lobby manager tells a window whose tip shows a player's photo. The
// window implements it and registers with its manager (LobbyManager::AddPhotoListener).
class LobbyPhotoListener {
public:
    virtual ~LobbyPhotoListener() = default;
    // The photo last asked for is settled: the photo cache holds it, or the player has none.
    virtual void OnPhotoSettled() = 0;
};
