/*
 * Edits the upload settings of a broadcast's pictures and connects the streaming dialogs to the
 * code that opens them. The dialog works directly on the caller's record: opening copies the
 * record into the fields, and OK copies the fields back. The install function hands out plain
 * function pointers, so it has to run before a dialog is asked for through them.
 */
#include "app/onlinedialogs/streaming/pictureuploaddialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/onlinedialogs/streaming/broadcastdialogs.h"
#include "app/onlinedialogs/streaming/pubpointdia.h"

namespace {

// The labels beside the fields.
constexpr struct {
    int id;
    const char* text;
} kPictureLabels[] = {{5215, "Ftp server"},
                      {5216, "UserId"},
                      {5217, "Password"},
                      {5223, "FTP Directory"},
                      {5218, "Http link"}};

} // namespace

// Holds a reference, so the record must outlive the dialog.
ServerStreamingPictureDia::ServerStreamingPictureDia(plat::CWnd* parent,
                                                     PictureServerRecord& record)
    : RZDialog(kTemplate, parent), record(record) {}

plat::BOOL ServerStreamingPictureDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgCaption).GetStr());
    for (const auto& label : kPictureLabels)
        SetDlgItemText(label.id, label.text);
    SetDlgItemText(kServer, record.server.GetStr());
    SetDlgItemText(kUser, record.user.GetStr());
    // The stored password is filled in like the other fields, so pressing OK without touching it
    // keeps it.
    SetDlgItemText(kPassword, record.password.GetStr());
    SetDlgItemText(kFolder, record.folder.GetStr());
    SetDlgItemText(kWebLink, record.webLink.GetStr());
    return 1;
}

// The fields are read after EndDialog, which relies on the controls existing until this handler
// returns. An emptied field replaces the stored text with an empty one.
void ServerStreamingPictureDia::OnOK() {
    EndDialog(plat::IDOK);
    record.server = SString(GetDlgItemText(kServer).c_str());
    record.folder = SString(GetDlgItemText(kFolder).c_str());
    record.user = SString(GetDlgItemText(kUser).c_str());
    record.password = SString(GetDlgItemText(kPassword).c_str());
    record.webLink = SString(GetDlgItemText(kWebLink).c_str());
}

bool RunPictureUploadDialog(PictureServerRecord& record) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    ServerStreamingPictureDia dialog(parent.Get(), record);
    return dialog.DoModal() == plat::IDOK;
}

// The signatures of the Run functions must match these hooks, so changing a parameter means
// changing the hook's type too.
void InstallStreamingDialogs() {
    StreamingHelper::SetRatingDialog(&RunBroadcastEvalDialog);
    EncoderWin::SetSettingsDialog(&RunPictureUploadDialog);
    LobbyDialogs::Get().liveStreamPayment = &AskLiveStreamPayment;
    LobbyDialogs::Get().pubPoint = &RunPubPointDialog;
}
