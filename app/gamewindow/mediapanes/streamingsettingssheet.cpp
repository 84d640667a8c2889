/*
 * Shows the "Streaming Settings" sheet with a general and an advanced page that edit one
 * PubPointData owned by the caller. Both pages hold a reference to it, so what one page stores is
 * what the other reads. The general page loads the point and the saved devices when its dialog
 * opens, writes some fields as soon as a control is used and the rest in OnOK, where it also
 * updates the chess settings. The sheet's OK runs that page's CheckApply first and goes no further
 * if it fails. The free functions at the top wrap the control messages that the pages share.
 */
#include "app/gamewindow/mediapanes/streamingsettingssheet.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/gamewindow/mediapanes/capturedevices.h"
#include "app/gamewindow/mediapanes/mediaencoder.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Runs parallel to the labels array in OnInitDialog, by position: 2726 goes to the audio box, 2727
// to the video box, 2702 to control 5178 and 2703 to control 5211. Both arrays must keep the same
// length and order.
constexpr int kStreamingTitles[] = {2726, 2727, 2702, 2703};
// Marks the files that DeleteRecordings may remove; a file whose name starts differently is left
// alone.
constexpr const char* kRecordingPrefix = "VRQ";
// Has no dot: replace_extension adds one itself, and RecordingsIn puts one in front for its
// comparison.
constexpr const char* kMediaExtension = "mkv";

// A WM_COMMAND packs the control id into the low word and the notification into the high word:
// 0x000103E9 is id 1001 with notification 1.
int StreamingCommandId(plat::WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}

int StreamingNotification(plat::WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF);
}

std::string ComboEntry(plat::HWND list, int index) {
    // The length excludes the terminating zero and is negative for an index that does not exist.
    // The buffer therefore gets one extra character for the zero, which the resize below cuts off
    // again.
    const auto length = plat::SendMessage(list, plat::CB_GETLBTEXTLEN, index, 0);
    if (length < 0)
        return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    plat::SendMessage(list, plat::CB_GETLBTEXT, index, reinterpret_cast<plat::LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The selected entry's text; empty when none is selected.
std::string ComboSelection(plat::HWND list) {
    const auto index = plat::SendMessage(list, plat::CB_GETCURSEL, 0, 0);
    return index < 0 ? std::string() : ComboEntry(list, static_cast<int>(index));
}

// Selects the first entry that begins with the text, else the first entry.
void SelectByPrefix(plat::HWND list, const std::string& text) {
    const auto count = plat::SendMessage(list, plat::CB_GETCOUNT, 0, 0);
    int chosen = 0;
    // An empty text matches nothing and leaves entry 0 chosen; without that test it would count as
    // a prefix of every entry. A stored file path that no entry begins with ends at entry 0 too.
    // In an empty list the selection simply fails.
    for (int index = 0; index < count; ++index)
        if (!text.empty() && ComboEntry(list, index).rfind(text, 0) == 0) {
            chosen = index;
            break;
        }
    plat::SendMessage(list, plat::CB_SETCURSEL, chosen, 0);
}

void AddComboEntry(plat::HWND list, const std::string& text) {
    plat::SendMessage(list, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(text.c_str()));
}

bool IsChecked(const plat::CDialog& page, int id) {
    return plat::SendMessage(page.GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void SetChecked(plat::CDialog& page, int id, bool on) {
    plat::SendMessage(page.GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

void SetFlag(std::uint16_t& flags, std::uint16_t bit, bool on) {
    // The operators work on int, so the result is cast back to 16 bits. Clearing 0x20 in 0x61
    // gives 0x41, and the other bits stay as they are.
    flags = static_cast<std::uint16_t>(on ? flags | bit : flags & ~bit);
}

void ShowStreamingInfo(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString(text));
}

std::string LowerCase(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for letters beyond ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads leading digits and ignores what follows: "25 fps" gives 25, while an empty or non-numeric
// text gives 0. StoreData relies on its clamps to bring such values into range.
std::int32_t NumberOf(const plat::CDialog& page, int id) {
    const std::string text = page.GetDlgItemText(id);
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

void ShowNumber(plat::CDialog& page, int id, std::int32_t value) {
    page.SetDlgItemText(id, std::to_string(value).c_str());
}

// Static because a reference is returned; the list is built on the first call and then reused.
const std::vector<plat::FileFilter>& MediaFileFilters() {
    static const std::vector<plat::FileFilter> filters{{"Ardenix Media Files", "*.mkv"}};
    return filters;
}

// The sheet runs the general page's checks before the pages store their values.
class StreamingSettingsPropertySheet : public RZPropertySheet {
public:
    StreamingSettingsPropertySheet(plat::CWnd* parent, PPageSetStreamingOptions& general)
        : RZPropertySheet(parent), general(general) {}
    // Returning without the base call leaves the sheet open with the user's entries, so the
    // problem just reported can be corrected.
    void OnOK() override {
        if (!general.CheckApply())
            return;
        RZPropertySheet::OnOK();
    }

private:
    // Refers to a page created by RunStreamingSettingsSheet, which must outlive the sheet.
    PPageSetStreamingOptions& general;
};

} // namespace

// ---- general page ----

PPageSetStreamingOptions::PPageSetStreamingOptions(PubPointData& point)
    : RZPropertyPage(kTemplate), point(point) {
    SetTitle(SString("General"));
}

// Fills the lists before LoadData selects entries in them; in the other order there would be
// nothing to select. A device that offers both audio and video appears in both lists.
plat::BOOL PPageSetStreamingOptions::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    const plat::HWND audioList = GetDlgItem(kAudioSource);
    const plat::HWND videoList = GetDlgItem(kVideoSource);
    AddComboEntry(audioList, kFromFile);
    AddComboEntry(videoList, kFromFile);
    for (const CaptureDevice& device : ListCaptureDevices()) {
        const std::string text = CaptureDeviceText(device.name).GetStr();
        if (device.audio)
            AddComboEntry(audioList, text);
        if (device.video)
            AddComboEntry(videoList, text);
    }
    const plat::HWND languages = GetDlgItem(kLanguage);
    for (const int text : kLanguageTexts)
        AddComboEntry(languages, GetUiMessageText(text).GetStr());
    const int labels[] = {kAudio, kVideo, 5178, 5211};
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        const SString text = GetUiMessageText(kStreamingTitles[i], true);
        // A missing catalog text leaves the label from the dialog template in place.
        if (text.Len() != 0)
            SetDlgItemText(labels[i], text.GetStr());
    }
    // The saved devices replace those in the point, and this has to happen before LoadData looks
    // them up in the lists.
    if (const ChessParams* chess = GetChessSettings()) {
        point.audioDevice = chess->AudioDevice;
        point.videoDevice = chess->VideoDevice;
    }
    LoadData();
    return 1;
}

// Brings the controls in line with the point. The file button and label of a source are enabled
// only while its list stands on the "from file" entry, a rule that SourceChanged keeps up
// afterwards.
void PPageSetStreamingOptions::LoadData() {
    SetDlgItemText(kServer, point.serverName.GetStr());
    SetDlgItemText(kPointName, point.pointName.GetStr());
    SetChecked(*this, kAudio, (point.streamFlags & MediaEncoder::kAudio) != 0);
    SetChecked(*this, kVideo, (point.streamFlags & MediaEncoder::kVideo) != 0);
    SetChecked(*this, kBroadcast, (point.streamFlags & kBroadcastFlag) != 0);
    std::error_code ignored;
    // An empty path is passed on as empty instead of being made absolute, so no folder appears
    // where no file was chosen.
    const std::string output = point.outputFile.GetStr();
    SetDlgItemText(kOutputFile,
                   output.empty() ? "" : fs::absolute(fs::path(output), ignored).string().c_str());
    const int languages = static_cast<int>(std::size(kLanguageTexts));
    // Keeps the index within the list: a negative value selects the first language, and a too
    // large one wraps around, so with five languages a stored 7 would select index 2.
    plat::SendMessage(GetDlgItem(kLanguage), plat::CB_SETCURSEL,
                      point.selectionA < 0 ? 0 : point.selectionA % languages, 0);
    // The available flag decides whether broadcasting may be set up at all. With it the box starts
    // checked; without it the box and the server, name and language fields are disabled.
    const bool available = (point.streamFlags & kAvailableFlag) != 0;
    if (available)
        SetChecked(*this, kBroadcast, true);
    for (const int id : {kBroadcast, kServer, kPointName, kLanguage})
        plat::EnableWindow(GetDlgItem(id), available);
    SelectByPrefix(GetDlgItem(kAudioSource), point.audioDevice.GetStr());
    SelectByPrefix(GetDlgItem(kVideoSource), point.videoDevice.GetStr());
    const bool audioFromFile = ComboSelection(GetDlgItem(kAudioSource)) == kFromFile;
    const bool videoFromFile = ComboSelection(GetDlgItem(kVideoSource)) == kFromFile;
    plat::EnableWindow(GetDlgItem(kAudioFileButton), audioFromFile);
    plat::EnableWindow(GetDlgItem(kAudioFileLabel), audioFromFile);
    plat::EnableWindow(GetDlgItem(kVideoFileButton), videoFromFile);
    plat::EnableWindow(GetDlgItem(kVideoFileLabel), videoFromFile);
}

plat::BOOL PPageSetStreamingOptions::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = StreamingCommandId(wParam);
    const int code = StreamingNotification(wParam);
    // Tested before the click filter below, which would otherwise hand the selection change to the
    // base class.
    if ((id == kAudioSource || id == kVideoSource) && code == plat::CBN_SELCHANGE) {
        SourceChanged(id);
        return 1;
    }
    if (code != plat::BN_CLICKED)
        return RZPropertyPage::OnCommand(wParam, lParam);
    // A click on one of the bandwidth controls sets the recommended video values at once.
    if (std::find(std::begin(kBandwidthCommands), std::end(kBandwidthCommands), id) !=
        std::end(kBandwidthCommands)) {
        ApplyRecommendedVideo();
        return 1;
    }
    switch (id) {
    case kAudio:
        // Stored in the point on the click itself; OnOK reads the same box again.
        SetFlag(point.streamFlags, MediaEncoder::kAudio, IsChecked(*this, kAudio));
        return 1;
    case kVideo:
        SetFlag(point.streamFlags, MediaEncoder::kVideo, IsChecked(*this, kVideo));
        return 1;
    case kAudioFileButton:
    case kVideoFileButton:
        ChooseSourceFile(id == kAudioFileButton);
        return 1;
    case kOutputButton:
        ChooseOutputFile();
        return 1;
    case kDeleteRecordings:
        DeleteRecordings();
        return 1;
    default:
        return RZPropertyPage::OnCommand(wParam, lParam);
    }
}

// Puts the selected entry's text into the point. For the "from file" entry that text is a
// placeholder, which CheckSource replaces with the chosen path.
void PPageSetStreamingOptions::SourceChanged(int list) {
    const bool audio = list == kAudioSource;
    const std::string chosen = ComboSelection(GetDlgItem(list));
    (audio ? point.audioDevice : point.videoDevice) = SString(chosen.c_str());
    const bool fromFile = chosen == kFromFile;
    plat::EnableWindow(GetDlgItem(audio ? kAudioFileButton : kVideoFileButton), fromFile);
    plat::EnableWindow(GetDlgItem(audio ? kAudioFileLabel : kVideoFileLabel), fromFile);
}

void PPageSetStreamingOptions::ChooseSourceFile(bool audio) {
    // A reference, so a confirmed choice updates the page's member, and the chooser opens with the
    // previous path next time. Cancelling or an empty result leaves path and label unchanged. The
    // point itself gets the path later, in CheckSource.
    std::string& kept = audio ? audioFile : videoFile;
    std::string chosen = kept;
    if (!plat::GetUiService().ChooseFile(GetSafeHwnd(), true, MediaFileFilters(), chosen) ||
        chosen.empty())
        return;
    kept = chosen;
    SetDlgItemText(audio ? kAudioFileLabel : kVideoFileLabel,
                   fs::path(chosen).filename().string().c_str());
}

void PPageSetStreamingOptions::ChooseOutputFile() {
    std::string chosen = GetDlgItemText(kOutputFile);
    // A recording into an existing file would replace it: the chooser asks first.
    if (!plat::GetUiService().ChooseFile(GetSafeHwnd(), false, MediaFileFilters(), chosen, true) ||
        chosen.empty())
        return;
    // Recordings are Matroska files whatever extension was typed.
    std::error_code ignored;
    // Both "game" and "game.avi" become "game.mkv". The absolute form keeps the target the same if
    // the current directory changes before recording starts.
    const fs::path target =
        fs::absolute(fs::path(chosen).replace_extension(kMediaExtension), ignored);
    SetDlgItemText(kOutputFile, target.string().c_str());
    point.outputFile = SString(target.string().c_str());
}

std::vector<std::string> PPageSetStreamingOptions::RecordingsIn(const std::string& folder,
                                                                bool withLogs) {
    std::vector<std::string> found;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(fs::path(folder), failed)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file(failed) ||
            file.filename().string().rfind(kRecordingPrefix, 0) != 0)
            continue;
        const std::string extension = LowerCase(file.extension().string());
        if (extension == std::string(".") + kMediaExtension || (withLogs && extension == ".txt"))
            found.push_back(file.string());
    }
    return found;
}

// Works on the folder of the output file now in the field; a bare file name has no folder part and
// ends the call. The count in the question covers the media files, while the removal also takes
// the .txt logs that carry the prefix. Without a feedback manager nobody can confirm, so nothing
// is deleted.
void PPageSetStreamingOptions::DeleteRecordings() {
    const std::string folder = fs::path(GetDlgItemText(kOutputFile)).parent_path().string();
    if (folder.empty())
        return;
    const std::size_t count = RecordingsIn(folder, false).size();
    if (count == 0)
        return;
    const std::string question =
        "Are you sure you want to delete " + std::to_string(count) + " recording files ? ";
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback || feedback->AskQuestion(SString(question.c_str()), SString("Ardenix"),
                                           plat::MB_YESNO) != plat::IDYES)
        return;
    std::error_code ignored;
    // The folder is read again after the answer, so the removal works from its present content. A
    // file that cannot be removed is skipped and the loop goes on.
    for (const std::string& file : RecordingsIn(folder, true))
        fs::remove(fs::path(file), ignored);
}

// Derives the values from the bandwidth bits in spareShort and writes them straight into the
// point. ShowRecommended on the advanced page uses the same bits but fills only its fields.
void PPageSetStreamingOptions::ApplyRecommendedVideo() {
    const std::uint16_t bits = point.spareShort;
    point.frameRate = PubPointData::SuggestedFrameRate(bits);
    point.keyFrameDistance = PubPointData::SuggestedKeyFrameDistance(bits);
    point.videoWidth = PubPointData::SuggestedWidth(bits);
    point.videoHeight = PubPointData::SuggestedHeight(bits);
}

// Checks one source and, when it is usable, stores it in the point: the device text, or the file's
// path for the "from file" entry. It reads the list and not the point, so a second OK after a
// failed one starts from the same selection.
bool PPageSetStreamingOptions::CheckSource(bool audio) {
    const std::string chosen = ComboSelection(GetDlgItem(audio ? kAudioSource : kVideoSource));
    if (chosen.empty()) {
        ShowStreamingInfo(audio ? "You need an Audio device if you want to include Audio"
                                : "You need a Video device if you want to include Video");
        return false;
    }
    const std::string& file = audio ? audioFile : videoFile;
    std::error_code ignored;
    // An empty path is refused before the disk is asked, and the error_code overload makes a
    // failed lookup count as a missing file instead of throwing.
    if (chosen == kFromFile && (file.empty() || !fs::exists(fs::path(file), ignored))) {
        ShowStreamingInfo(audio ? "Your audio source file does not exist"
                                : "Your video source file does not exist");
        return false;
    }
    (audio ? point.audioDevice : point.videoDevice) =
        SString((chosen == kFromFile ? file : chosen).c_str());
    return true;
}

// Stops at the first problem, so the user sees one message at a time: server, then missing
// streams, then audio, then video. A source is checked only if its box is ticked. Besides
// checking, it has an effect: CheckSource stores the sources in the point, and OnOK then saves
// them from there.
bool PPageSetStreamingOptions::CheckApply() {
    const bool audio = IsChecked(*this, kAudio);
    const bool video = IsChecked(*this, kVideo);
    // A broadcast box the user cannot change (broadcasting not granted) asks for no server.
    const bool broadcast =
        IsChecked(*this, kBroadcast) && (point.streamFlags & kAvailableFlag) != 0;
    if (broadcast && GetDlgItemText(kServer).empty()) {
        ShowStreamingInfo("You must fill in a server");
        return false;
    }
    if (!audio && !video) {
        ShowStreamingInfo("An Audio or Video (or both) stream must be specified");
        return false;
    }
    return (!audio || CheckSource(true)) && (!video || CheckSource(false));
}

void PPageSetStreamingOptions::OnOK() {
    const auto language = plat::SendMessage(GetDlgItem(kLanguage), plat::CB_GETCURSEL, 0, 0);
    // With no language selected the list answers with a negative value, which is stored as 0, the
    // first language.
    point.selectionA = static_cast<std::int32_t>(std::max<plat::LRESULT>(language, 0));
    point.pointName = SString(GetDlgItemText(kPointName).c_str());
    point.serverName = SString(GetDlgItemText(kServer).c_str());
    SetFlag(point.streamFlags, MediaEncoder::kAudio, IsChecked(*this, kAudio));
    SetFlag(point.streamFlags, MediaEncoder::kVideo, IsChecked(*this, kVideo));
    // Without broadcasting the flag keeps what it had.
    if ((point.streamFlags & kAvailableFlag) != 0)
        SetFlag(point.streamFlags, kBroadcastFlag, IsChecked(*this, kBroadcast));
    point.valueB = 0;
    point.valueC = 0;
    point.valueD = 0;
    point.outputFile = SString(GetDlgItemText(kOutputFile).c_str());
    ChessParams* chess = GetChessSettings();
    // The point already holds the new values here; without chess settings they are just not kept
    // for the next time.
    if (!chess)
        return;
    chess->AudioDevice = point.audioDevice;
    chess->VideoDevice = point.videoDevice;
    // The settings field is signed, so bits from 0x8000 up are kept as a negative number: 0x8001
    // becomes -32767. The bit pattern is preserved.
    chess->BandwidthCaps = static_cast<std::int16_t>(point.spareShort);
    chess->WithVideo = (point.streamFlags & MediaEncoder::kVideo) != 0;
    chess->WithAudio = (point.streamFlags & MediaEncoder::kAudio) != 0;
    chess->StreamingLanguage = point.selectionA;
    chess->MaxFrameRate = point.frameRate;
    chess->KeyFrameDistance = point.keyFrameDistance;
    chess->VideoWidth = point.videoWidth;
    chess->VideoHeight = point.videoHeight;
    chess->VideoImageSharpness = point.imageSharpness;
}

// ---- advanced page ----

PPageAdvancedStreamingOptions::PPageAdvancedStreamingOptions(PubPointData& point)
    : RZPropertyPage(kTemplate), point(point) {
    SetTitle(SString("Advanced"));
}

plat::BOOL PPageAdvancedStreamingOptions::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetDlgItemText(kFrameRateLabel, "Max Framerate");
    SetDlgItemText(kKeyFramesLabel, "KeyFrame Distance");
    const plat::HWND slider = GetDlgItem(kSharpness);
    // The range message takes the minimum in the low word and the maximum in the high word, so
    // this sets 0 to 100. It precedes the position because a trackbar limits the position to its
    // current range.
    plat::SendMessage(slider, plat::TBM_SETRANGE, 1, static_cast<plat::LPARAM>(100) << 16);
    plat::SendMessage(slider, plat::TBM_SETPOS, 1, point.imageSharpness);
    LoadData();
    return 1;
}

// Leaves out the sharpness slider, which OnInitDialog positions itself.
void PPageAdvancedStreamingOptions::LoadData() {
    SetDlgItemText(kTitle, point.title.GetStr());
    SetDlgItemText(kDescription, point.description.GetStr());
    SetDlgItemText(kAuthor, point.pointText.GetStr());
    ShowNumber(*this, kFrameRate, point.frameRate);
    ShowNumber(*this, kKeyFrames, point.keyFrameDistance);
    ShowNumber(*this, kWidth, point.videoWidth);
    ShowNumber(*this, kHeight, point.videoHeight);
}

// Numbers outside the limits are pulled to the nearest one without a message: a frame rate of 0 or
// an unreadable text becomes 1, and a width of 5000 becomes 2000. Width and height may be 0, frame
// rate and key frame distance may not.
void PPageAdvancedStreamingOptions::StoreData() {
    point.pointText = SString(GetDlgItemText(kAuthor).c_str());
    point.title = SString(GetDlgItemText(kTitle).c_str());
    point.description = SString(GetDlgItemText(kDescription).c_str());
    point.imageSharpness = static_cast<std::int32_t>(
        plat::SendMessage(GetDlgItem(kSharpness), plat::TBM_GETPOS, 0, 0));
    point.frameRate = std::clamp(NumberOf(*this, kFrameRate), 1, 200);
    point.keyFrameDistance = std::clamp(NumberOf(*this, kKeyFrames), 1, 120);
    point.videoWidth = std::clamp(NumberOf(*this, kWidth), 0, 2000);
    point.videoHeight = std::clamp(NumberOf(*this, kHeight), 0, 2000);
}

// Changes the fields only. The point keeps its values until StoreData reads the fields, so the
// user can still adjust the suggestions.
void PPageAdvancedStreamingOptions::ShowRecommended() {
    const std::uint16_t bits = point.spareShort;
    ShowNumber(*this, kFrameRate, PubPointData::SuggestedFrameRate(bits));
    ShowNumber(*this, kKeyFrames, PubPointData::SuggestedKeyFrameDistance(bits));
    ShowNumber(*this, kWidth, PubPointData::SuggestedWidth(bits));
    ShowNumber(*this, kHeight, PubPointData::SuggestedHeight(bits));
}

plat::BOOL PPageAdvancedStreamingOptions::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // Both halves are tested, so other notifications from the same button go on to the base class.
    if (StreamingCommandId(wParam) == kRecommended &&
        StreamingNotification(wParam) == plat::BN_CLICKED) {
        ShowRecommended();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

// ---- the sheet ----

bool RunStreamingSettingsSheet(PubPointData& point) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    // The pages outlive the sheet, whose end closes their windows.
    PPageSetStreamingOptions general(point);
    // Declared before the sheet because locals are destroyed in reverse order.
    PPageAdvancedStreamingOptions advanced(point);
    StreamingSettingsPropertySheet sheet(frame.Get(), general);
    sheet.m_psh.pszCaption = "Streaming Settings";
    sheet.AddPage(&general);
    sheet.AddPage(&advanced);
    const bool ok = sheet.DoModal() == plat::IDOK;
    // The whole frame is repainted, background included, and only after OK; without a frame there
    // is nothing to repaint.
    if (ok && frame.Get())
        plat::InvalidateRect(frame.Get()->GetSafeHwnd(), nullptr, 1);
    return ok;
}
