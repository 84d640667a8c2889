/*
 * Shows a picture in a modal dialog that ends on a key press or a click on the picture, and asks
 * for picture files. Keys are caught in the wrap, in the picture window and in the dialog's own
 * WindowProc, and all of them lead to Close. OnInitDialog creates the wrap and then the picture
 * window inside it before Layout sizes and places everything. SetPicture goes through Layout again
 * once that window exists.
 */
#include "app/dialogs/general/picturedia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/filedialog.h"
#include "platform/window/gdi.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

bool KeyExitWrap::KeyInput(const KeyEvent&) {
    dialog.Close();
    return true;
}

void KeyExitBitmap::MouseButtonDown(const MouseEvent&) {
    dialog.Close();
}

void KeyExitBitmap::Paint(const CRectangle&) {
    // The picture at the window's origin, at its own size.
    const plat::HDC dc = plat::GetDC(GetHWND());
    plat::DrawImage(dc, bitmap.GetHBitmap(), 0, 0, 0, 0, false);
    plat::ReleaseDC(GetHWND(), dc);
}

bool KeyExitBitmap::KeyInput(const KeyEvent&) {
    dialog.Close();
    return true;
}

CPictureDia::CPictureDia(plat::CWnd* parent, const Bitmap& picture, int margin)
    : RZDialog(kTemplate, parent), picture(picture), margin(margin) {}

CPictureDia::CPictureDia(plat::CWnd* parent, const Bitmap& picture, const Point& point, int margin)
    : RZDialog(kTemplate, parent), picture(picture), atPoint(true), point(point), margin(margin) {}

CPictureDia::~CPictureDia() {
    // The picture window has the wrap as its parent, so it goes while the wrap still exists.
    pictureWindow.reset();
}

plat::BOOL CPictureDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    wrap = std::make_unique<KeyExitWrap>(*this);
    wrap->SetAsWrap(this);
    // The wrap must exist by now, because it is passed as the parent.
    pictureWindow = std::make_unique<KeyExitBitmap>(wrap.get(), *this);
    pictureWindow->SetTopAligned(true);
    pictureWindow->SetBitmap(picture);
    pictureWindow->GrabFocus();
    Layout();
    // Returning 0 keeps the dialog manager from moving the focus away from the picture window.
    return 0;
}

// Needs the picture window, so it must not run before OnInitDialog has created it. A picture of
// 200 by 100 with a margin of 10 gives a client area of 220 by 120.
void CPictureDia::Layout() {
    const Size size = picture.GetSizePixel();
    const int width = size.Width() + 2 * margin;
    const int height = size.Height() + 2 * margin;
    plat::RECT outer{0, 0, width, height};
    // This turns the wanted client area into the outer window size; left and top may become
    // negative, hence the differences below.
    plat::AdjustWindowRectEx(&outer, plat::GetWindowStyle(m_hWnd), 0, 0);
    plat::SetWindowPos(m_hWnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    pictureWindow->SetPosSizePixel(Point(margin, margin), size);
    pictureWindow->Show();
    plat::RECT frame{};
    // The size is measured after the resize, so centring uses the real outer size: a window 240
    // wide on a screen 1920 wide goes to x = 840.
    plat::GetWindowRect(m_hWnd, &frame);
    const int outerWidth = frame.right - frame.left;
    const int outerHeight = frame.bottom - frame.top;
    const Point place = atPoint
                            ? point
                            : Point((plat::GetSystemMetrics(plat::SM_CXSCREEN) - outerWidth) / 2,
                                    (plat::GetSystemMetrics(plat::SM_CYSCREEN) - outerHeight) / 2);
    plat::SetWindowPos(m_hWnd, nullptr, place.X(), place.Y(), 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    pictureWindow->GrabFocus();
}

void CPictureDia::SetPicture(const Bitmap& newPicture) {
    picture = newPicture;
    // Before initialisation it is enough to keep the picture, as OnInitDialog hands it to the
    // window later.
    if (!pictureWindow)
        return;
    pictureWindow->SetBitmap(picture);
    pictureWindow->Update();
    Layout();
}

void CPictureDia::Close() {
    EndDialog(plat::IDOK);
}

plat::LRESULT CPictureDia::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                      plat::LPARAM lParam) {
    if (message == plat::WM_KEYDOWN) {
        Close();
        return 0;
    }
    return RZDialog::WindowProc(message, wParam, lParam);
}

bool ShowPictureFile(const Point& point, const DirEntry& file) {
    Bitmap picture;
    if (picture.Load(file) != ERR_NONE || picture.GetSizePixel().Width() <= 0) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("The picture \"") + file.GetFull() +
                                "\" cannot be shown: it is no picture the program reads.");
        return false;
    }
    // Without an active frame the handle is null, and the dialog then gets no parent.
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    CPictureDia dialog(frame.m_hWnd ? &frame : nullptr, picture, point, 10);
    dialog.DoModal();
    return true;
}

bool ChoosePictureFile(plat::HWND parent, DirEntry& path, const SString& title) {
    FileDialog dialog(parent, FileDialog::OpenFile);
    if (title.Len() != 0)
        dialog.SetTitle(title);
    dialog.SetFileName(path.GetFull());
    dialog.SetDefaultExtension("jpg");
    dialog.AddFilter(SString("Pictures"), SString("*.bmp;*.jpg"));
    if (!dialog.DoModal())
        return false;
    // The caller's path is replaced only here, so cancelling leaves it as it was.
    path = DirEntry(dialog.GetFileName());
    return true;
}
