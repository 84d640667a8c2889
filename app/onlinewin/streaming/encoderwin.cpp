/*
 * Sends a chosen JPEG picture to the picture server again and again and posts its link in the
 * room. ChoosePicture passes the file to TakePicture, which checks it and keeps it in job;
 * UploadPicture adds the server settings and starts the upload; OnUploaded then sends the link
 * with the caption. Buttons, command ids and the timer all end in these same methods. Uploading
 * and editing the server settings need a room with the media flag.
 */
#include "app/onlinewin/streaming/encoderwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/streaming/jpegcheck.h"
#include "app/onlinewin/streaming/fitproportionalsize.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/bitmap.h"
#include "framework/window/button.h"
#include "framework/window/edit.h"
#include "framework/window/fixedbitmap.h"
#include "framework/window/fixedtext.h"
#include "framework/window/timer.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kButtonHeight = 24;
constexpr int kLineHeight = 22;
// The caption edit's kind: a single line.
constexpr int kSingleLine = 4096;

EncoderWin::SettingsDialog& InstalledSettingsDialog() {
    // Created empty on first use; until SetSettingsDialog installs a dialog, EditServerSettings
    // returns without doing anything.
    static EncoderWin::SettingsDialog dialog;
    return dialog;
}

void ShowPaneInfo(std::int32_t messageId) {
    // Without a feedback manager the message is dropped.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(messageId);
}

void ShowPaneError(std::int32_t messageId) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(messageId);
}

} // namespace

EncoderWin::EncoderWin(Window* parent, StreamingHelper* helper, LobbyManager* manager)
    : Window(parent, 0, 0), helper(helper), manager(manager),
      status(std::make_unique<FixedText>(this, 0)), preview(std::make_unique<FixedBitmap>(this, 0)),
      caption(std::make_unique<Edit>(this, 0, kSingleLine)),
      settingsButton(std::make_unique<PushButton>(this, 0)),
      chooseButton(std::make_unique<PushButton>(this, 0)),
      uploadButton(std::make_unique<PushButton>(this, 0)),
      uploads(std::make_unique<UploadPictureManager>()), timer(std::make_unique<Timer>()) {
    // The owner is set once for good, while TakePicture and UploadPicture fill in the rest of the
    // job later.
    job.owner = this;
    // The preview draws at the size of its control, so Resize has to give the control the
    // picture's proportions.
    preview->SetStretchToSize(true);
    ShowStatus(GetUiMessageText(kMsgReady));
    settingsButton->SetText(GetUiMessageText(kMsgServerSettings));
    chooseButton->SetText(GetUiMessageText(kMsgChoosePicture));
    uploadButton->SetText(GetUiMessageText(kMsgUploadNow));
    settingsButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&EncoderWin::OnSettingsClicked)));
    chooseButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&EncoderWin::OnChooseClicked)));
    uploadButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&EncoderWin::OnUploadClicked)));
    // The casts give the list one common pointer type, without which the loop would not compile.
    for (Window* part :
         {static_cast<Window*>(status.get()), static_cast<Window*>(preview.get()),
          static_cast<Window*>(caption.get()), static_cast<Window*>(settingsButton.get()),
          static_cast<Window*>(chooseButton.get()), static_cast<Window*>(uploadButton.get())})
        part->Show();
    timer->ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&EncoderWin::OnTimer)));
    timer->Start(kUploadPeriod);
}

EncoderWin::~EncoderWin() {
    // The timer stops first, so it cannot start another upload while the pane is being taken down.
    timer->Stop();
    // An upload still running keeps its result to itself.
    uploads.reset();
}

void EncoderWin::SetSettingsDialog(SettingsDialog dialog) {
    InstalledSettingsDialog() = std::move(dialog);
}

bool EncoderWin::RoomHasMedia() const {
    return manager && (manager->GetCurrentRoom().flags & StreamingHelper::kRoomMediaFlag) != 0;
}

void EncoderWin::ChoosePicture() {
    // No timed upload may start while the file dialog is open. Afterwards a full period begins
    // anew, whether or not a picture was chosen.
    timer->Stop();
    std::string chosen;
    const std::vector<plat::FileFilter> filters{{"JPG files", "*.jpg"}};
    if (plat::GetUiService().ChooseFile(GetHWND(), true, filters, chosen) && !chosen.empty())
        TakePicture(SString(chosen.c_str()));
    timer->Start(kUploadPeriod);
}

bool EncoderWin::TakePicture(const SString& path) {
    std::error_code failed;
    const std::uintmax_t size = fs::file_size(path.GetStr(), failed);
    const JpegInfo info = InspectJpegFile(path.GetStr());
    // Both checks run, so a large picture of few colours shows both messages.
    const bool tooLarge = failed || size >= kPictureLimit;
    const bool tooFewColours = !info.valid || info.bitsPerPixel < kLeastBitsPerPixel;
    if (tooLarge)
        ShowPaneError(kMsgTooLarge);
    if (tooFewColours)
        ShowPaneError(kMsgTooFewColours);
    if (tooLarge || tooFewColours)
        return false;
    Bitmap bitmap;
    // The picture is loaded before anything is kept, so a failure here leaves the earlier picture
    // in the job and in the preview.
    if (bitmap.Load(DirEntry(path)) != ERR_NONE)
        return false;
    job.picture = DirEntry(path);
    preview->SetBitmap(bitmap);
    // The preview's size depends on the picture's proportions, so the layout is worked out again
    // after the bitmap is set.
    Resize();
    Invalidate();
    return true;
}

void EncoderWin::EditServerSettings() {
    if (!RoomHasMedia()) {
        ShowPaneInfo(kMsgNoMedia);
        return;
    }
    ChessParams* chess = GetChessSettings();
    if (!chess || !InstalledSettingsDialog())
        return;
    // The dialog works on a copy of the settings; when it answers false, the settings stay as they
    // were.
    PictureServerRecord record{chess->PictureFTPServer, chess->PictureFTPDir, chess->PictureFTPUser,
                               chess->PictureFTPPassword.Get(), chess->PictureURL};
    if (!InstalledSettingsDialog()(record))
        return;
    chess->PictureFTPServer = record.server;
    chess->PictureFTPDir = record.folder;
    chess->PictureFTPUser = record.user;
    chess->PictureFTPPassword.Set(record.password);
    chess->PictureURL = record.webLink;
}

void EncoderWin::UploadPicture() {
    if (!RoomHasMedia()) {
        ShowPaneInfo(kMsgNoMedia);
        return;
    }
    std::error_code failed;
    // Nothing chosen yet, or a file gone since, ends the attempt without a message. The error code
    // keeps exists from throwing.
    if (job.picture.GetFull().Len() == 0 || !fs::exists(job.picture.GetFull().GetStr(), failed))
        return;
    // The settings are read at each upload, so a change made in the dialog counts from the next
    // one on. Without settings the job keeps the values it had.
    if (const ChessParams* chess = GetChessSettings()) {
        job.server = chess->PictureFTPServer;
        job.folder = chess->PictureFTPDir;
        job.user = chess->PictureFTPUser;
        job.password = chess->PictureFTPPassword.Get();
        job.urlBase = chess->PictureURL;
    }
    uploads->Start(job);
}

void EncoderWin::OnUploaded() {
    if (!manager)
        return;
    // The link is the base from the job, a slash and the picture's name; the caption is read only
    // now, so it is the text as it stands when the upload has ended.
    const std::string url =
        std::string(job.urlBase.GetStr()) + "/" + job.picture.GetName().GetStr();
    manager->SendRoomText(SString(url.c_str()), caption->GetText());
}

void EncoderWin::ShowStatus(const SString& text) {
    statusText = text;
    status->SetText(text);
}

void EncoderWin::SetCaption(const SString& text) {
    caption->SetText(text);
}

bool EncoderWin::ProcessCommandMsg(unsigned long command) {
    // The command is recorded before the switch, so commands left to the base class are recorded
    // too.
    LastCommandTrace::Add(SString(("EncoderWin_" + std::to_string(command)).c_str()));
    switch (command) {
    case kCmdServerSettings:
        EditServerSettings();
        return true;
    case kCmdChoosePicture:
        ChoosePicture();
        return true;
    case kCmdUploadNow:
        UploadPicture();
        return true;
    default:
        return Window::ProcessCommandMsg(command);
    }
}

long EncoderWin::OnTimer(void*) {
    UploadPicture();
    // The next period begins only after the upload attempt has returned.
    timer->Start(kUploadPeriod);
    return 0;
}

long EncoderWin::OnSettingsClicked(void*) {
    EditServerSettings();
    return 0;
}

long EncoderWin::OnChooseClicked(void*) {
    ChoosePicture();
    return 0;
}

long EncoderWin::OnUploadClicked(void*) {
    UploadPicture();
    return 0;
}

void EncoderWin::Resize() {
    const Size client = GetOutputSizePixel();
    // At a client size of 300 by 340 the width is 288 and each button gets (288 - 8) / 3 = 93
    // pixels, at x 6, 103 and 200. The lower limit of 10 keeps the sizes positive in a very small
    // window.
    const int width = std::max(10, client.Width() - 12);
    const int third = (width - 8) / 3;
    int x = 6;
    for (PushButton* button : {settingsButton.get(), chooseButton.get(), uploadButton.get()}) {
        button->SetPosSizePixel(Point(x, 4), Size(third, kButtonHeight));
        x += third + 4;
    }
    status->SetPosSizePixel(Point(6, 8 + kButtonHeight), Size(width, kLineHeight));
    const int top = 12 + kButtonHeight + kLineHeight;
    // Room for the caption is taken off first. With a height of 340, top is 58 and the box 340 -
    // 58 - 22 - 10 = 250 high, so the caption starts at 312 at the lowest and ends at 334.
    const int boxHeight = std::max(10, client.Height() - top - kLineHeight - 10);
    const Size fitted = FitAspectSize(preview->GetBitmap().GetSize(), Size(width, boxHeight));
    preview->SetPosSizePixel(Point(6, top), fitted);
    // The caption follows the fitted height and not the box, so it moves up under a flat picture.
    caption->SetPosSizePixel(Point(6, top + fitted.Height() + 4), Size(width, kLineHeight));
}
