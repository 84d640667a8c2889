/*
 * Keeps three flags: beginning clears both arrivals, dropping clears only the request, and each
 * arrival reports whether all three stand.
 */
#include "app/online/lobby/lobbyowndatarequest.h"

void LobbyOwnDataRequest::Begin() {
    requested_ = true;
    recordReceived_ = false;
    pictureReceived_ = false;
}

void LobbyOwnDataRequest::Drop() {
    requested_ = false;
}

bool LobbyOwnDataRequest::NoteRecord() {
    recordReceived_ = true;
    return IsComplete();
}

bool LobbyOwnDataRequest::NotePicture() {
    pictureReceived_ = true;
    return IsComplete();
}
