// Player photos: the manager asks the server only for a listed member's photo that is missing
// or older than the photo cache keeps it, and hands the server's answer to the cache; the photo
// listeners hear that the question is settled, and lobby events 41 (settled) and 42 (draw again)
// follow either way.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/records/picturerecords.h"

namespace {

constexpr std::int32_t kPhotoSettled = 41;
constexpr std::int32_t kPhotoRedraw = 42;

} // namespace

void LobbyManager::PostPhotoEvents() {
    const std::vector<LobbyPhotoListener*> listeners = photoListeners_;
    for (LobbyPhotoListener* listener : listeners)
        listener->OnPhotoSettled();
    LobbyEvent settled(kPhotoSettled, GetOwnId());
    Broadcast(settled);
    LobbyEvent redraw(kPhotoRedraw, GetOwnId());
    Broadcast(redraw);
}

void LobbyManager::RequestPhoto(std::int32_t userId) {
    const PlayerItem* player = FindPlayer(userId);
    if (!player || !photoIcons_)
        return;
    const SString name = player->GetName();
    photoIcons_->SetCurrentName(name);
    // A guest has no photo, and a name the server said has none is not asked again.
    if (player->GetMemberRank() == 0 || photoIcons_->IsKnownWithoutPhoto(name) ||
        photoIcons_->IsPhotoFresh(name)) {
        PostPhotoEvents();
        return;
    }
    const PackedDate known = photoIcons_->HasPhoto() ? photoIcons_->GetPhotoDate()
                                                     : PackedDate(PhotoIconManager::kNoPhotoDate);
    PictureRequest request(name, known);
    request.userId = GetLocalPlayerId();
    request.value = 1;
    Send(request.ToMessage());
}
