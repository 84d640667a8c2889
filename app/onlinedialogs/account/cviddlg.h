#pragma once
// CVidDlg: the camera dialog of the member's account data. It shows the first working
// camera's live picture, switches to the next camera and tells its format on request, and its
// capture button takes one frame as the picture. A capture without a frame fails: the dialog
// then ends with Cancel and no picture.
#include "app/dialogs/rzdialog.h"
#include "app/onlinedialogs/account/cvfwimageprocessor.h"
#include "framework/draw/bitmap.h"

class CVidDlg : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25302;
    static constexpr int kPreview = 1001;
    static constexpr int kCapture = 1000;
    static constexpr int kSource = 25301;
    static constexpr int kFormat = 25300;
    static constexpr int kDisplay = 25299;
    // The title and capture button, Cancel, the source and format buttons.
    static constexpr int kMsgCamera = 3559;
    static constexpr int kMsgCancel = 1;
    static constexpr int kMsgSource = 3562;
    static constexpr int kMsgFormat = 3561;
    // How often the preview shows the camera's latest picture.
    static constexpr unsigned long kPreviewMs = 30;

    explicit CVidDlg(plat::CWnd* parent);
    ~CVidDlg() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Grabs a frame into the picture and ends with OK; without a frame ends with Cancel.
    void OnCapture();
    void OnCancel() override;

    const Bitmap& GetPicture() const { return picture; }
    CVFWImageProcessor& GetProcessor() { return processor; }
    bool HasPreview() const;

    // Runs the dialog over the parent; true with the picture when one was taken.
    static bool TakePicture(plat::CWnd* parent, Bitmap& taken);

private:
    void AttachPreviewToArea();

    CVFWImageProcessor processor;
    Bitmap picture;
};
