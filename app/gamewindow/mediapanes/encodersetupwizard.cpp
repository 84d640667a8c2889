/*
 * Runs a three-page wizard whose pages all edit one publishing point through a shared
 * EncoderSetupHolder. The first page loads the saved streams and bandwidths into the point, the
 * second offers device lists only for the streams chosen there, and the third records with the
 * finished point and plays the result back. Each page copies its controls into the point before
 * the next one needs them, so the order of the pages matters. The stream choices go back to the
 * settings when the first page is left, the bandwidths only on Finish.
 */
#include "app/gamewindow/mediapanes/encodersetupwizard.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/gamewindow/mediapanes/capturedevices.h"
#include "app/gamewindow/mediapanes/gamemediaplayerwin.h"
#include "app/gamewindow/mediapanes/mediaencoder.h"
#include "app/gamewindow/mediapanes/mediaencoderwin.h"
#include "app/gamewindow/mediapanes/streamingsettingssheet.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/direntry.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int WizardCommandId(plat::WPARAM wParam) {
    // The low 16 bits of a WM_COMMAND's wParam hold the control's id, the high 16 its notification
    // code, which IsWizardClick tests.
    return static_cast<int>(wParam & 0xFFFF);
}

bool IsWizardClick(plat::WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF) == plat::BN_CLICKED;
}

bool IsBoxChecked(const plat::CDialog& page, int id) {
    return plat::SendMessage(page.GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CheckBox(plat::CDialog& page, int id, bool on) {
    plat::SendMessage(page.GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

void SetStreamFlag(std::uint16_t& flags, std::uint16_t bit, bool on) {
    // Only the given bit changes, so the point's other stream flags survive: with flags 6 and bit
    // 2, off gives 4 and on gives 6 again.
    flags = static_cast<std::uint16_t>(on ? flags | bit : flags & ~bit);
}

std::string ListEntry(plat::HWND list, int index) {
    const auto length = plat::SendMessage(list, plat::LB_GETTEXTLEN, index, 0);
    // The list answers a negative length for an index it does not have; that becomes an empty
    // string instead of a huge allocation.
    if (length < 0)
        return std::string();
    // LB_GETTEXT also writes a terminating zero, hence the extra character, which the resize below
    // cuts off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    plat::SendMessage(list, plat::LB_GETTEXT, index, reinterpret_cast<plat::LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Selects the first entry that begins with the text, else the first entry.
void SelectListEntry(plat::HWND list, const std::string& text) {
    const auto count = plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0);
    // Entry 0 stands when the text is empty or nothing matches. In an empty list there is nothing
    // to select, and TakeDevice later finds no selection.
    int chosen = 0;
    for (int index = 0; index < count; ++index)
        if (!text.empty() && ListEntry(list, index).rfind(text, 0) == 0) {
            chosen = index;
            break;
        }
    plat::SendMessage(list, plat::LB_SETCURSEL, chosen, 0);
}

// The rectangle of the page's control in the page's client co-ordinates, inset on each edge.
plat::RECT ControlArea(const plat::CDialog& page, int id, int inset) {
    plat::RECT area{0, 0, 0, 0};
    plat::GetWindowRect(page.GetDlgItem(id), &area);
    plat::POINT topLeft{area.left, area.top};
    plat::POINT bottomRight{area.right, area.bottom};
    // GetWindowRect answers in screen co-ordinates, while a child window is placed in client ones,
    // so both corners are converted. A control from x 10 to 110 with an inset of 3 gives 13 to
    // 107.
    plat::ScreenToClient(page.GetSafeHwnd(), &topLeft);
    plat::ScreenToClient(page.GetSafeHwnd(), &bottomRight);
    return plat::RECT{topLeft.x + inset, topLeft.y + inset, bottomRight.x - inset,
                      bottomRight.y - inset};
}

void PlaceOver(Window& window, const plat::RECT& area) {
    // The inset can turn a tiny control's area inside out: 4 pixels wide with an inset of 3 gives
    // a width of -2, which is taken as 0.
    window.SetPosSizePixel(Point(area.left, area.top),
                           Size(std::max(0, static_cast<int>(area.right - area.left)),
                                std::max(0, static_cast<int>(area.bottom - area.top))));
}

} // namespace

// ---- streams and bandwidth page ----

PPageEncodingWizard1::PPageEncodingWizard1(EncoderSetupHolder& holder)
    : RZPropertyPage(kTemplate), holder(holder) {
    SetTitle(SString("Streams"));
}

plat::BOOL PPageEncodingWizard1::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    PubPointData& point = holder.point;
    // Saved choices overwrite what the caller's point held; without settings the point's own
    // values are shown.
    if (const ChessParams* chess = GetChessSettings()) {
        point.spareShort = static_cast<std::uint16_t>(chess->BandwidthCaps);
        SetStreamFlag(point.streamFlags, MediaEncoder::kVideo, chess->WithVideo);
        SetStreamFlag(point.streamFlags, MediaEncoder::kAudio, chess->WithAudio);
    }
    ShowChecks();
    return 1;
}

void PPageEncodingWizard1::ShowChecks() {
    const PubPointData& point = holder.point;
    // Bit n of the set belongs to kBandwidths[n]: the value 5 (bits 0 and 2) checks the first and
    // the third box. The order of that array is therefore part of the stored format.
    for (int bit = 0; bit < 8; ++bit)
        CheckBox(*this, kBandwidths[bit], (point.spareShort & (1u << bit)) != 0);
    CheckBox(*this, kVideo, (point.streamFlags & MediaEncoder::kVideo) != 0);
    CheckBox(*this, kAudio, (point.streamFlags & MediaEncoder::kAudio) != 0);
}

plat::BOOL PPageEncodingWizard1::OnSetActive() {
    // Another page or the settings sheet may have edited the point since this page was last shown,
    // so the stream boxes are read from it again.
    CheckBox(*this, kVideo, (holder.point.streamFlags & MediaEncoder::kVideo) != 0);
    CheckBox(*this, kAudio, (holder.point.streamFlags & MediaEncoder::kAudio) != 0);
    return RZPropertyPage::OnSetActive();
}

void PPageEncodingWizard1::StoreBandwidthCaps() {
    // The set is built from zero, so unchecked boxes clear their bits and the result stays within
    // 0 to 255. Boxes 0 and 3 alone give 9.
    std::uint16_t bits = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (IsBoxChecked(*this, kBandwidths[bit]))
            bits = static_cast<std::uint16_t>(bits | (1u << bit));
    holder.point.spareShort = bits;
}

void PPageEncodingWizard1::TakeStreams() {
    SetStreamFlag(holder.point.streamFlags, MediaEncoder::kVideo, IsBoxChecked(*this, kVideo));
    SetStreamFlag(holder.point.streamFlags, MediaEncoder::kAudio, IsBoxChecked(*this, kAudio));
}

void PPageEncodingWizard1::RunSettings() {
    // The boxes go into the point first, because the sheet edits the point and would otherwise
    // start from old choices; ShowChecks would then also overwrite the user's unsaved clicks.
    TakeStreams();
    StoreBandwidthCaps();
    RunStreamingSettingsSheet(holder.point);
    // The sheet may have changed the streams and the bandwidths.
    ShowChecks();
}

plat::BOOL PPageEncodingWizard1::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (!IsWizardClick(wParam))
        return RZPropertyPage::OnCommand(wParam, lParam);
    const int id = WizardCommandId(wParam);
    if (id == kVideo || id == kAudio) {
        // Next is offered only while at least one stream is checked, since the following pages
        // have nothing to set up without one. The stream boxes are not stored here; that waits for
        // TakeStreams.
        const bool any = IsBoxChecked(*this, kVideo) || IsBoxChecked(*this, kAudio);
        if (GetSheet())
            GetSheet()->SetWizardButtons(any ? plat::PSWIZB_NEXT : 0);
        return 1;
    }
    if (id == kSettings) {
        RunSettings();
        return 1;
    }
    for (const int box : kBandwidths)
        if (id == box) {
            // A bandwidth click is stored at once, and the whole set is packed again instead of
            // one bit being toggled.
            StoreBandwidthCaps();
            return 1;
        }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void PPageEncodingWizard1::OnLeavePage() {
    TakeStreams();
    // The settings get the streams here, so they are remembered even if the wizard is cancelled
    // later. The bandwidths go into the point alone until OnWizardFinish saves them.
    if (ChessParams* chess = GetChessSettings()) {
        chess->WithVideo = IsBoxChecked(*this, kVideo);
        chess->WithAudio = IsBoxChecked(*this, kAudio);
    }
    StoreBandwidthCaps();
}

// ---- device page ----

PPageEncodingWizard2::PPageEncodingWizard2(EncoderSetupHolder& holder)
    : RZPropertyPage(kTemplate), holder(holder) {
    SetTitle(SString("Devices"));
}

plat::BOOL PPageEncodingWizard2::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    FillDeviceLists();
    return 1;
}

void PPageEncodingWizard2::FillDeviceLists() {
    for (const CaptureDevice& device : ListCaptureDevices()) {
        // The list shows this text, and the same text is what TakeDevice reads back into the
        // point; SelectListEntry then looks for it when the page is shown again.
        const std::string text = CaptureDeviceText(device.name).GetStr();
        if (device.audio)
            plat::SendMessage(GetDlgItem(kAudioList), plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(text.c_str()));
        if (device.video)
            plat::SendMessage(GetDlgItem(kVideoList), plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(text.c_str()));
    }
}

plat::BOOL PPageEncodingWizard2::OnSetActive() {
    const PubPointData& point = holder.point;
    // A list whose stream is off is disabled, and OnWizardNext does not ask for a device from it.
    // This runs at each activation because the user can go back and change the streams.
    plat::EnableWindow(GetDlgItem(kVideoList), (point.streamFlags & MediaEncoder::kVideo) != 0);
    plat::EnableWindow(GetDlgItem(kAudioList), (point.streamFlags & MediaEncoder::kAudio) != 0);
    SelectListEntry(GetDlgItem(kVideoList), point.videoDevice.GetStr());
    SelectListEntry(GetDlgItem(kAudioList), point.audioDevice.GetStr());
    return RZPropertyPage::OnSetActive();
}

bool PPageEncodingWizard2::TakeDevice(bool audio) {
    const plat::HWND list = GetDlgItem(audio ? kAudioList : kVideoList);
    const auto index = plat::SendMessage(list, plat::LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers a negative value when nothing is selected, as with an empty list. The
    // point's device is then left as it was.
    if (index < 0) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(
                SString(audio ? "You need an Audio device if you want to include Audio"
                              : "You need a Video device if you want to include Video"));
        return false;
    }
    (audio ? holder.point.audioDevice : holder.point.videoDevice) =
        SString(ListEntry(list, static_cast<int>(index)).c_str());
    return true;
}

plat::LRESULT PPageEncodingWizard2::OnWizardNext() {
    const std::uint16_t flags = holder.point.streamFlags;
    // Returning -1 keeps the wizard on this page. Audio is checked first, so when both devices are
    // missing the user sees one message, not two; an accepted audio device stays in the point even
    // if video then fails.
    if ((flags & MediaEncoder::kAudio) != 0 && !TakeDevice(true))
        return -1;
    if ((flags & MediaEncoder::kVideo) != 0 && !TakeDevice(false))
        return -1;
    return RZPropertyPage::OnWizardNext();
}

// ---- test page ----

PPageEncodingWizard3::PPageEncodingWizard3(EncoderSetupHolder& holder)
    : RZPropertyPage(kTemplate), holder(holder) {
    SetTitle(SString("Test"));
}

PPageEncodingWizard3::~PPageEncodingWizard3() {
    // Both windows are children of this page's window wrap, so they are destroyed here, before the
    // base class part of the page goes.
    player.reset();
    encoder.reset();
}

plat::BOOL PPageEncodingWizard3::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    // The wrap has to exist first: it is the parent of the encoder and player windows made below.
    CreateWindowWrap();
    encoder = std::make_unique<MediaEncoderWin>(GetWindowWrap());
    encoder->SetText(SString("Encoder"));
    PlaceOver(*encoder, ControlArea(*this, kPreviewFrame, kFrameInset));
    player = std::make_unique<GameMediaPlayerWin>(GetWindowWrap());
    PlaceOver(*player, ControlArea(*this, kPlayerFrame, kFrameInset));
    // The two frames only mark where the windows belong. They are hidden once ControlArea has
    // measured them, so they do not show behind the windows.
    plat::ShowWindow(plat::GetDlgItem(m_hWnd, kPreviewFrame), plat::SW_HIDE);
    plat::ShowWindow(plat::GetDlgItem(m_hWnd, kPlayerFrame), plat::SW_HIDE);
    encoder->Show();
    encoder->Resize();
    player->Show();
    return 1;
}

void PPageEncodingWizard3::ToggleTest() {
    if (testRunning) {
        StopEncoder();
        testRunning = false;
        return;
    }
    PubPointData& point = holder.point;
    const ChessParams* chess = GetChessSettings();
    // The temporary file's name is derived from the encoding file in the settings, or from a "VRQ"
    // entry in the system's temporary directory when there are no settings or no file is set.
    const DirEntry base = chess && chess->EncodingFile.GetFull().Len() != 0
                              ? chess->EncodingFile
                              : DirEntry(SString((fs::temp_directory_path() / "VRQ").c_str()));
    const DirEntry temporary = base.TempName();
    // PlayTest opens this same path, so it must be in the point before the recording starts;
    // without kSaveToFile beside it the encoder would not be asked to write the file.
    point.outputFile = temporary.GetFull();
    point.streamFlags |= MediaEncoder::kSaveToFile;
    if (encoder)
        encoder->StartEncoding(point);
    if (player)
        player->Enable(false);
    testRunning = true;
}

void PPageEncodingWizard3::StopTest() {
    if (player)
        player->Enable(true);
    StopEncoder();
}

void PPageEncodingWizard3::PlayTest() {
    std::error_code ignored;
    // The error code overload is used so that a path that cannot be resolved does not throw out of
    // a button handler.
    const fs::path file = fs::absolute(fs::path(holder.point.outputFile.GetStr()), ignored);
    if (player)
        player->OpenMedia(SString(file.string().c_str()));
}

void PPageEncodingWizard3::StopEncoder() {
    if (encoder)
        encoder->StopRecording();
}

plat::BOOL PPageEncodingWizard3::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // Other notifications, such as focus changes, carry the same ids and must not start or stop a
    // test.
    if (!IsWizardClick(wParam))
        return RZPropertyPage::OnCommand(wParam, lParam);
    switch (WizardCommandId(wParam)) {
    case kStartStop:
        ToggleTest();
        return 1;
    case kStop:
        StopTest();
        return 1;
    case kPlay:
        PlayTest();
        return 1;
    default:
        return RZPropertyPage::OnCommand(wParam, lParam);
    }
}

plat::LRESULT PPageEncodingWizard3::OnWizardBack() {
    // Leaving the page by Back, Next or Finish stops the recording first, so it does not run on
    // behind another page.
    StopEncoder();
    return RZPropertyPage::OnWizardBack();
}

plat::LRESULT PPageEncodingWizard3::OnWizardNext() {
    StopEncoder();
    return RZPropertyPage::OnWizardNext();
}

plat::BOOL PPageEncodingWizard3::OnWizardFinish() {
    // StoreBandwidthCaps packs at most 255, which fits the settings' signed 16 bits unchanged.
    if (ChessParams* chess = GetChessSettings())
        chess->BandwidthCaps = static_cast<std::int16_t>(holder.point.spareShort);
    StopEncoder();
    return RZPropertyPage::OnWizardFinish();
}

// ---- the wizard ----

bool RunEncoderSetupWizard(PubPointData& point) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    // The holder refers to the caller's point instead of copying it, so edits made before a Cancel
    // stay in the point; the false result is the caller's only sign of it.
    EncoderSetupHolder holder{point};
    // The pages outlive the sheet, whose end closes their windows.
    PPageEncodingWizard1 streams(holder);
    PPageEncodingWizard2 devices(holder);
    PPageEncodingWizard3 test(holder);
    RZPropertySheet sheet(frame.Get());
    sheet.m_psh.pszCaption = "Encoder Setup";
    sheet.AddPage(&streams);
    sheet.AddPage(&devices);
    sheet.AddPage(&test);
    sheet.SetWizardMode();
    return sheet.DoModal() == plat::ID_WIZFINISH;
}
