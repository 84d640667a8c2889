#pragma once
// LobbyOwnDataRequest: the user's request to edit his own data. The dialog needs both the own
// record (server message 22, taken by the connection handler) and the own picture (routed
// OwnPicture, taken by the media handler); they come in either order, and only while the
// request stands do they count. The lobby manager owns it: it begins the request, drops it when
// the wait runs out or the dialog opens, and opens the dialog when an arrival completes it.
class LobbyOwnDataRequest {
public:
    // The user asked: nothing of the new request has arrived yet.
    void Begin();
    // The request no longer stands (its wait ran out or its dialog opened).
    void Drop();
    // The own record arrived; true when the request stands and the picture came too.
    bool NoteRecord();
    // The own picture arrived; true when the request stands and the record came too.
    bool NotePicture();

private:
    bool IsComplete() const { return requested_ && recordReceived_ && pictureReceived_; }

    bool requested_ = false;
    bool recordReceived_ = false;
    bool pictureReceived_ = false;
};
