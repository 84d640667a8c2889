/*
 * Runs the camera dialog around one image processor that it owns. Initialisation opens the first
 * camera and lays the preview over a placeholder control; the buttons then act on the processor.
 * Capture turns one frame into the picture, closes the camera and ends the dialog, and TakePicture
 * hands the picture to the caller only on OK.
 */
#include "app/onlinedialogs/account/cviddlg.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "platform/window/gdiobject.h"

namespace {

// The grabbed frame (header and bottom-up rows) as a bitmap; an empty one when it cannot be
// made.
Bitmap BitmapOfFrame(const CaptureFormat& format, const std::vector<std::uint8_t>& buffer) {
    const std::int64_t rowBytes = plat::DIBRowBytes(format.width, format.bitCount);
    const std::size_t bits = CVFWImageProcessor::kHeaderBytes + 4 * format.coloursUsed;
    // The order matters: the signs are tested before the cast to an unsigned size, and the buffer
    // is known to be longer than the header before the subtraction. A 640 x 480 frame of 24 bits
    // needs 1920 * 480 = 921600 bytes after the header.
    if (format.width <= 0 || format.height <= 0 || rowBytes <= 0 || buffer.size() <= bits ||
        buffer.size() - bits < static_cast<std::size_t>(rowBytes) * format.height)
        return Bitmap();
    plat::BITMAPINFOHEADER header;
    header.biWidth = format.width;
    header.biHeight = format.height;
    header.biBitCount = static_cast<std::uint16_t>(format.bitCount);
    header.biSizeImage = static_cast<std::uint32_t>(rowBytes * format.height);
    const plat::HBITMAP handle =
        plat::CreateDIBitmap(header, nullptr, buffer.data() + bits, buffer.size() - bits);
    if (handle == nullptr)
        return Bitmap();
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

} // namespace

CVidDlg::CVidDlg(plat::CWnd* parent) : RZDialog(kTemplate, parent) {}

CVidDlg::~CVidDlg() {
    processor.Close();
}

plat::BOOL CVidDlg::OnInitDialog() {
    RZDialog::OnInitDialog();
    // Must come before the preview is attached: the wrap is its parent window, and
    // AttachPreviewToArea does nothing without it.
    CreateWindowWrap();
    const SString camera = GetUiMessageText(kMsgCamera, true);
    plat::SetWindowText(m_hWnd, camera.GetStr());
    SetDlgItemText(kCapture, camera.GetStr());
    SetDlgItemText(plat::IDCANCEL, GetUiMessageText(kMsgCancel, true).GetStr());
    SetDlgItemText(kSource, GetUiMessageText(kMsgSource, true).GetStr());
    SetDlgItemText(kFormat, GetUiMessageText(kMsgFormat, true).GetStr());
    plat::ShowWindow(GetDlgItem(kDisplay), plat::SW_HIDE);
    // Without a camera there is no preview; the capture button then ends with Cancel.
    CaptureDriverCaps caps;
    // When Open fails, caps keeps its defaults, so the source and format buttons are disabled
    // below.
    if (processor.Open(0) && processor.GetDriverCaps(caps))
        AttachPreviewToArea();
    plat::EnableWindow(GetDlgItem(kSource), caps.hasSourceDialog ? 1 : 0);
    plat::EnableWindow(GetDlgItem(kFormat), caps.hasFormatDialog ? 1 : 0);
    return 1;
}

void CVidDlg::AttachPreviewToArea() {
    const plat::HWND area = GetDlgItem(kPreview);
    if (!area || !GetWindowWrap())
        return;
    plat::RECT placed;
    // The rectangle is in screen coordinates but the preview is placed inside the dialog, so the
    // corner is converted. The size needs no conversion: edges 100 and 419 give a width of 320.
    plat::GetWindowRect(area, &placed);
    plat::POINT corner{placed.left, placed.top};
    plat::ScreenToClient(m_hWnd, &corner);
    plat::ShowWindow(area, plat::SW_HIDE);
    // The framework counts both edges: right - left + 1 by bottom - top + 1.
    processor.AttachPreview(GetWindowWrap(), corner.x, corner.y, placed.right - placed.left + 1,
                            placed.bottom - placed.top + 1, kPreviewMs);
}

bool CVidDlg::HasPreview() const {
    const MediaFrameWin* preview = processor.GetPreview();
    // An attached window is not enough; it must have been given a picture.
    return preview && preview->HasPicture();
}

plat::BOOL CVidDlg::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (CommandId(wParam)) {
    case kCapture:
        OnCapture();
        return 1;
    case kSource:
        processor.ShowSourceDialog();
        return 1;
    case kFormat:
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString(processor.ShowFormatDialog().c_str()));
        return 1;
    case kDisplay:
        processor.ShowDisplayDialog();
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

void CVidDlg::OnCapture() {
    std::vector<std::uint8_t> buffer;
    std::uint32_t bytes = 0;
    const bool grabbed = processor.GrabFrame(buffer, bytes);
    if (grabbed)
        picture = BitmapOfFrame(processor.GetFormat(), buffer);
    processor.Close();
    // A frame that could not be made into a bitmap counts as no capture, just like a missing
    // frame.
    if (!grabbed || picture.GetSize().Width() <= 0) {
        picture = Bitmap();
        EndDialog(plat::IDCANCEL);
        return;
    }
    EndDialog(plat::IDOK);
}

void CVidDlg::OnCancel() {
    processor.Close();
    RZDialog::OnCancel();
}

bool CVidDlg::TakePicture(plat::CWnd* parent, Bitmap& taken) {
    CVidDlg dialog(parent);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // Copied out here because GetPicture refers to a member of the local dialog, which ends with
    // this function.
    taken = dialog.GetPicture();
    return true;
}
