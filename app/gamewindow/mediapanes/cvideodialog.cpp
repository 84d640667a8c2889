/*
 * Plays a video file in a modeless dialog that sizes itself to the picture. Show creates the
 * window, whose initialisation measures the template's buttons, takes the first picture's size and
 * opens the playback; Play then starts it along with a timer that fetches pictures. Size changes
 * from the buttons or the user end in the same two layout steps. The count of open dialogs, the
 * latest dialog and the sound output are shared by the whole process.
 */
#include "app/gamewindow/mediapanes/cvideodialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/editor/avivideo.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "framework/window/timer.h"
#include "platform/media/mediafilereader.h"
#include "platform/window/screen.h"

#include <filesystem>

namespace {

// Catalog texts.
constexpr std::int32_t kOkText = 3;

int& OpenVideoDialogs() {
    static int count = 0;
    return count;
}

CVideoDialog*& LastVideoDialog() {
    static CVideoDialog* dialog = nullptr;
    return dialog;
}

// Read when a dialog is constructed, so a change reaches only dialogs opened later.
std::string& VideoSoundOutput() {
    static std::string output = "autoaudiosink";
    return output;
}

// A control's rectangle in the dialog's client coordinates.
plat::RECT ClientRectOf(plat::HWND dialog, int id) {
    plat::RECT rect;
    plat::GetWindowRect(plat::GetDlgItem(dialog, id), &rect);
    // The window rectangle comes in screen coordinates, so both corners are converted to the
    // dialog's own.
    plat::POINT topLeft{rect.left, rect.top};
    plat::POINT bottomRight{rect.right, rect.bottom};
    plat::ScreenToClient(dialog, &topLeft);
    plat::ScreenToClient(dialog, &bottomRight);
    return plat::RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Moves only: the flags make the call ignore the zero size and keep the stacking order and the
// activation.
void MoveControl(plat::HWND dialog, int id, int left, int top) {
    plat::SetWindowPos(plat::GetDlgItem(dialog, id), plat::HWND_TOP, left, top, 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

} // namespace

CVideoDialog::CVideoDialog(plat::CWnd* parent, const SString& file, const SString& text,
                           int /*flag*/)
    : RZModelessDialog(kTemplate, parent), file(file), text(text), playback(VideoSoundOutput()) {}

CVideoDialog::~CVideoDialog() {
    // The timer stops first, so that no tick asks a closed playback for a picture.
    if (frameTimer)
        frameTimer->Stop();
    playback.Close();
    // A dialog destroyed before its initialisation was never counted and must not lower the count.
    if (counted)
        --OpenVideoDialogs();
    // A newer dialog may have taken the place, and its entry must stay.
    if (LastVideoDialog() == this)
        LastVideoDialog() = nullptr;
}

int CVideoDialog::OpenCount() {
    return OpenVideoDialogs();
}

CVideoDialog* CVideoDialog::GetOpenDialog() {
    return LastVideoDialog();
}

void CVideoDialog::SetSoundOutput(std::string output) {
    VideoSoundOutput() = std::move(output);
}

plat::BOOL CVideoDialog::OnInitDialog() {
    ++OpenVideoDialogs();
    counted = true;
    LastVideoDialog() = this;
    RZModelessDialog::OnInitDialog();
    CreateWindowWrap();
    const SString caption = GetUiMessageText(kMsgVideo, true) + ": " +
                            SString(std::filesystem::path(file.GetStr()).filename().c_str());
    plat::SetWindowText(m_hWnd, caption.GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kOkText).GetStr());
    // The slot owns the picture window; the plain pointer beside it is the same object under its
    // own type.
    videoSlot = std::make_unique<MediaFrameWin>(GetWindowWrap());
    video = static_cast<MediaFrameWin*>(videoSlot.get());
    video->Show();
    // The first size is the video's own, from its first picture.
    plat::MediaFrame first;
    std::string error;
    firstSize = plat::GrabFirstVideoFrame(file.GetStr(), first, error)
                    ? Size(first.width, first.height)
                    : Size(kDefaultWidth, kDefaultHeight);
    // The template's Zoom button supplies the measures: its left edge becomes the margin used
    // everywhere, its height the height of the button row. They have to be read before FitToVideo,
    // which needs them and moves the buttons.
    const plat::RECT zoom = ClientRectOf(m_hWnd, kZoom);
    margin = zoom.left;
    buttonHeight = zoom.bottom - zoom.top;
    zoomWidth = zoom.right - zoom.left;
    const plat::RECT ok = ClientRectOf(m_hWnd, plat::IDOK);
    okWidth = ok.right - ok.left;
    FitToVideo(firstSize.Width(), firstSize.Height());
    if (playback.Open(file.GetStr(), error) && video)
        video->ShowFrame(first);
    return 1;
}

void CVideoDialog::Play() {
    playing = playback.Play();
    // Created on the first call only; playing again reuses the running timer.
    if (!frameTimer) {
        frameTimer = std::make_unique<AutoTimer>();
        frameTimer->Start(Link(this, static_cast<Link::Function>(&CVideoDialog::OnFrameTimer)),
                          kFramePeriod);
    }
    if (video)
        video->Invalidate();
}

long CVideoDialog::OnFrameTimer(void*) {
    plat::MediaFrame frame;
    // Without a new picture nothing is drawn, and the last one stays on screen.
    if (video && playback.GetLatestFrame(frame))
        video->ShowFrame(frame);
    if (playback.IsFinished())
        playing = false;
    return 0;
}

// Works outwards from the picture. With 320 by 240, a margin of 10 and buttons 20 high, the client
// area is 340 by 290: margins above the picture, between it and the buttons, and below them.
// PlaceVideo reverses the sum and arrives at 320 by 240 again.
void CVideoDialog::FitToVideo(int width, int height) {
    const int clientWidth = width + 2 * margin;
    const int clientHeight = height + 3 * margin + buttonHeight;
    plat::RECT outer{0, 0, clientWidth, clientHeight};
    // Enlarges the client rectangle by the window's frame and caption, since SetWindowPos takes
    // the outer size.
    CalcWindowRect(m_hWnd, &outer);
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    LayoutButtons(clientWidth, clientHeight);
    const int left = (plat::GetSystemMetrics(plat::SM_CXSCREEN) - outerWidth) / 2;
    const int top = (plat::GetSystemMetrics(plat::SM_CYSCREEN) - outerHeight) / 2;
    plat::SetWindowPos(m_hWnd, plat::HWND_TOP, left, top, outerWidth, outerHeight,
                       plat::SWP_NOZORDER);
    PlaceVideo(clientWidth, clientHeight);
}

void CVideoDialog::LayoutButtons(int width, int height) {
    const int top = height - buttonHeight - margin;
    MoveControl(m_hWnd, kZoom, margin, top);
    MoveControl(m_hWnd, kFirstSize, width - zoomWidth - margin, top);
    MoveControl(m_hWnd, plat::IDOK, (width - okWidth) / 2, top);
}

void CVideoDialog::PlaceVideo(int width, int height) {
    if (!video)
        return;
    const int zoomTop = height - buttonHeight - margin;
    // A window dragged very small would give negative sizes: at height 40 with the measures above,
    // the buttons start at 10 and the picture would get -10. It gets 0 instead.
    video->SetPosSizePixel(Point(margin, margin), Size(std::max(0, width - 2 * margin),
                                                       std::max(0, zoomTop - 2 * margin)));
}

Size CVideoDialog::GetVideoSize() const {
    return video ? video->GetSizePixel() : Size();
}

// Starts from the picture's present size, so repeated clicks multiply and a size dragged by the
// user counts too. Once the new width would reach the screen's, the click changes nothing.
void CVideoDialog::Zoom() {
    const Size now = GetVideoSize();
    const int width = static_cast<int>(now.Width() * kZoomFactor);
    const int height = static_cast<int>(now.Height() * kZoomFactor);
    if (width < plat::GetSystemMetrics(plat::SM_CXSCREEN))
        FitToVideo(width, height);
}

plat::BOOL CVideoDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (CommandId(wParam)) {
    case kZoom:
        Zoom();
        return 1;
    case kFirstSize:
        FitToVideo(firstSize.Width(), firstSize.Height());
        return 1;
    default:
        return RZModelessDialog::OnCommand(wParam, lParam);
    }
}

plat::LRESULT CVideoDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
    const plat::LRESULT result = RZModelessDialog::WindowProc(message, wParam, lParam);
    // Size messages may arrive during creation, before the picture window exists or the buttons
    // are measured. Laying out with zero measures then would move the very buttons that
    // OnInitDialog still has to measure.
    if (message == plat::WM_SIZE && video && margin > 0) {
        plat::RECT client;
        plat::GetClientRect(m_hWnd, &client);
        LayoutButtons(client.right - client.left, client.bottom - client.top);
        PlaceVideo(client.right - client.left, client.bottom - client.top);
    }
    return result;
}

// Lets one video dialog be open at a time and answers false for a second. The count rises in
// OnInitDialog, not here.
bool CVideoDialog::Show(plat::CWnd* parent, const SString& path) {
    if (OpenCount() != 0)
        return false;
    auto* dialog = new CVideoDialog(parent, path, SString(), 0);
    if (!dialog->Create(kTemplate, parent)) {
        delete dialog;
        return false;
    }
    // Must follow Create, because the playback is opened during the dialog's initialisation.
    dialog->Play();
    return true;
}

// Gives AviVideo a function that opens the dialog without a parent and passes on Show's answer.
void InstallVideoDialog() {
    AviVideo::SetVideoDialogOpener(
        [](const SString& path) { return CVideoDialog::Show(nullptr, path); });
}
