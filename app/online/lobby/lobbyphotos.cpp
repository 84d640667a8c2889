// Player photos: the manager asks the server only for a listed member's photo that is missing
// or older than the photo cache keeps it; the media handler takes the server's answer. Where
// there is nothing to ask, the question is settled at once, as an answer settles it.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/records/picturerecords.h"

void LobbyManager::RequestPhoto(std::int32_t userId) {
    const PlayerItem* player = FindPlayer(userId);
    if (!player || !photoIcons_)
        return;
    const SString name = player->GetName();
    photoIcons_->SetCurrentName(name);
    // A guest has no photo, and a name the server said has none is not asked again.
    if (player->GetMemberRank() == 0 || photoIcons_->IsKnownWithoutPhoto(name) ||
        photoIcons_->IsPhotoFresh(name)) {
        media_.PostPhotoEvents();
        return;
    }
    const PackedDate known = photoIcons_->HasPhoto() ? photoIcons_->GetPhotoDate()
                                                     : PackedDate(PhotoIconManager::kNoPhotoDate);
    PictureRequest request(name, known);
    request.userId = GetLocalPlayerId();
    request.value = 1;
    Send(request.ToMessage());
}
