#pragma once
// ServerStreamingPictureDia: the five settings with which a broadcast's pictures are uploaded
// by FTP and linked on the web. The password is typed hidden; the settings keep it outside
// their file.
#include "app/dialogs/rzdialog.h"
#include "app/onlinewin/streaming/encoderwin.h"

class ServerStreamingPictureDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25071;
    static constexpr int kServer = 5219;
    static constexpr int kUser = 5220;
    static constexpr int kPassword = 5221;
    static constexpr int kFolder = 5222;
    static constexpr int kWebLink = 2278;
    static constexpr int kMsgCaption = 2661;

    ServerStreamingPictureDia(plat::CWnd* parent, PictureServerRecord& record);
    plat::BOOL OnInitDialog() override;
    // The record takes the five fields.
    void OnOK() override;

private:
    PictureServerRecord& record;
};

// Runs the dialog over the current frame; true on OK, after the record took the fields.
bool RunPictureUploadDialog(PictureServerRecord& record);
// The lobby's streaming panes run these dialogs.
void InstallStreamingDialogs();
