/*
 * Carries one HtmlPublishOptions record into four tabbed pages and back. The manager reaches
 * HtmlPublishDialog through the hook that InstallHtmlPublishingDialogs sets; each page holds a
 * reference to the same record, fills its controls from it in OnInitDialog and writes them back in
 * Apply. HTMLOptions::OnOK calls the four Apply methods in tab order, and the first of them also
 * settles the output file. Colours and the font face go into the record earlier, from OnCommand,
 * so Cancel does not undo them. Three function-local statics hold replaceable callbacks shared by
 * all sheets of the process; while one is empty, the built-in dialog or message box is used.
 */
#include "app/playwindow/publishingdialogs/htmloptions.h"

#include "app/dialogs/colorpicker.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/fontdialog.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/publishing/qrzhtmlmanager.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/internet/ftpconnection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The parent of the sheet: the active frame, when there is one.
plat::HWND SheetParent() {
    // Both the manager and the active frame may be absent; a null handle then stands for a sheet
    // without a parent.
    const RZFrameWinMgr* frames = GetFrameWinMgr();
    return frames ? frames->GetActiveFrameHandle() : nullptr;
}

// Built on first use and alive until the program ends, so a callback set here outlives any sheet.
// Whoever sets one that captures local objects has to reset it before they go.
CHTMLOptionsDialog::OutputFileQuestion& OutputQuestion() {
    static CHTMLOptionsDialog::OutputFileQuestion question;
    return question;
}

CHTMLOptionsDialog::MessageSink& Messages() {
    static CHTMLOptionsDialog::MessageSink sink;
    return sink;
}

CHtmlPublishCode::ReportSink& Reports() {
    static CHtmlPublishCode::ReportSink sink;
    return sink;
}

bool IsChecked(const RZDialog& page, int id) {
    return plat::SendMessage(page.GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void SetChecked(RZDialog& page, int id, bool on) {
    plat::SendMessage(page.GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

std::string ControlText(const RZDialog& page, int id) {
    return plat::GetWindowText(page.GetDlgItem(id));
}

// The colour chooser on the colour text; true with the chosen colour's text.
bool ChooseColour(SString& text) {
    // A text that is not '#' plus six digits leaves the colour as constructed, so the chooser
    // still opens. The length test comes first, which keeps given[0] from being read on an empty
    // text.
    Color colour;
    const std::string given = text.GetStr();
    if (given.size() == 7 && given[0] == '#') {
        const unsigned long value = std::strtoul(given.c_str() + 1, nullptr, 16);
        // Each channel is cut out of the number and moved up to the high byte of a 16-bit value:
        // "#102030" gives 0x10, 0x20, 0x30 and so 0x1000, 0x2000, 0x3000.
        colour = Color((value >> 16 & 0xFF) << 8, (value >> 8 & 0xFF) << 8, (value & 0xFF) << 8);
    }
    // The chooser changes the colour in place. On cancel the text stays untouched, even one that
    // could not be read as a colour.
    if (!PickColor(colour))
        return false;
    text = colour.GetHTMLStr();
    return true;
}

// The answer of the platform's save dialog for the output file.
bool AskWithFileDialog(std::string& path) {
    // Opens at the proposed path; path is overwritten after a confirmed choice and keeps the
    // proposal on cancel.
    SelectFileDialog dialog(SheetParent(), FileDialog::SaveFile, DirEntry(SString(path.c_str())));
    dialog.SetTitle(SString("Select path"));
    dialog.SetDefaultExtension(SString("htm"));
    dialog.AddFilter(SString("HTML-Format (*.HTML)"), SString("*.htm;*.html"));
    dialog.AddFilter(SString("All (*.*)"), SString("*.*"));
    if (!dialog.DoModal())
        return false;
    path = dialog.GetFileName().GetStr();
    return true;
}

// Indexed by options.gifLocation: 0 local, 1 parallel, 2 relative, 3 no images. The control ids
// run in another order (kNoImages is the lowest), so the location cannot be computed from an id,
// and reordering this table changes the meaning of stored records.
constexpr int kImageRadios[] = {CHTMLOptionsDialog::kImagesLocal,
                                CHTMLOptionsDialog::kImagesParallel,
                                CHTMLOptionsDialog::kImagesRelative, CHTMLOptionsDialog::kNoImages};

} // namespace

// ---- general page ----

CHTMLOptionsDialog::CHTMLOptionsDialog(plat::CWnd* parent, HtmlPublishOptions& record)
    : RZDialog(kTemplate, parent), options(record) {}

void CHTMLOptionsDialog::SetOutputFileQuestion(OutputFileQuestion question) {
    // An empty question brings the platform's save dialog back.
    OutputQuestion() = std::move(question);
}

void CHTMLOptionsDialog::SetMessageSink(MessageSink sink) {
    Messages() = std::move(sink);
}

plat::BOOL CHTMLOptionsDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetChecked(*this, kIncludeTables, options.embeddedTables);
    SetChecked(*this, kIncludeGames, options.embeddedGames);
    SetChecked(*this, kReplayable, options.playableGames);
    SetChecked(*this, kAnimate, options.animate);
    SetChecked(*this, kDownloadable, options.downloadableGames);
    SetChecked(*this, kVariantWindow, options.variantWindow);
    SetDlgItemText(kTitle, options.title.GetStr());
    // The range test guards the table index. A location outside 0 to 3 checks no radio here, and
    // Apply then finds none checked and keeps the stored value.
    if (options.gifLocation >= 0 && options.gifLocation <= 3)
        SetChecked(*this, kImageRadios[options.gifLocation], true);
    return 1;
}

// Runs while the sheet is still open, as it reads the live controls. The output question comes
// last, so these values are stored whatever its answer is.
void CHTMLOptionsDialog::Apply() {
    options.embeddedTables = IsChecked(*this, kIncludeTables);
    options.embeddedGames = IsChecked(*this, kIncludeGames);
    options.playableGames = IsChecked(*this, kReplayable);
    options.animate = IsChecked(*this, kAnimate);
    options.downloadableGames = IsChecked(*this, kDownloadable);
    options.variantWindow = IsChecked(*this, kVariantWindow);
    for (int location = 0; location < 4; ++location)
        if (IsChecked(*this, kImageRadios[location]))
            options.gifLocation = location;
    options.title = SString(ControlText(*this, kTitle).c_str());
    AskOutputFile();
}

// Proposes folderRoot plus baseName plus ".htm", lets the question replace that path and splits
// the answer into folder and cleaned name. Cancelling keeps the old folder and name and clears
// outputConfirmed; the sheet closes with OK all the same, so a caller has to look at that flag as
// well.
void CHTMLOptionsDialog::AskOutputFile() {
    std::filesystem::path start(options.folderRoot.GetStr());
    std::error_code ignored;
    // The folder is made before the question, so the dialog can start in it, and it stays after a
    // cancel. A failure is not reported here.
    std::filesystem::create_directories(start, ignored);
    std::string path = (start / (std::string(options.baseName.GetStr()) + ".htm")).string();
    const bool chosen = OutputQuestion() ? OutputQuestion()(path) : AskWithFileDialog(path);
    if (!chosen) {
        options.outputConfirmed = false;
        return;
    }
    const std::filesystem::path file(path);
    SString stem(file.stem().string().c_str());
    // The folder is stored with a closing slash and the extension is dropped: "/tmp/out/My Games
    // (1).htm" gives "/tmp/out/" and the stem "My Games (1)", which the cleaning turns into
    // "MyGames1".
    options.folderRoot = SString((file.parent_path().string() + "/").c_str());
    // True when characters were removed; the stem is changed in place, so the message has to
    // follow the call and baseName takes the cleaned text.
    if (CleanFileNameStem(stem)) {
        const std::string text = "The file name should contain only letters, numbers and '_'.\n"
                                 "Some characters have been deleted.";
        if (Messages())
            Messages()(text);
        else
            ShowMessageBoxDialog(m_hWnd, text, "HTML Publishing", plat::MB_ICONERROR);
    }
    options.baseName = stem;
    options.outputConfirmed = true;
}

// ---- appearance page ----

CHtmlExtendedOptions::CHtmlExtendedOptions(plat::CWnd* parent, HtmlPublishOptions& record)
    : RZDialog(kTemplate, parent), options(record) {}

plat::BOOL CHtmlExtendedOptions::OnInitDialog() {
    RZDialog::OnInitDialog();
    // Filling an edit raises EN_CHANGE just as typing does. The flag makes OnCommand pass over
    // these notices, so loading is not taken for input.
    loading = true;
    SetDlgItemText(kBackground, options.backColor.GetStr());
    SetDlgItemText(kText, options.textColor.GetStr());
    SetDlgItemText(kFontName, options.fontFace.GetStr());
    loading = false;
    return 1;
}

plat::BOOL CHtmlExtendedOptions::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::EN_CHANGE && !loading && (id == kBackground || id == kText)) {
        // A typed colour counts at once, so a cancelled sheet keeps it.
        (id == kBackground ? options.backColor : options.textColor) =
            SString(ControlText(*this, id).c_str());
        return 1;
    }
    if (code == plat::BN_CLICKED && (id == kBackgroundButton || id == kTextButton)) {
        SString& colour = id == kBackgroundButton ? options.backColor : options.textColor;
        // The choice is written straight into the record through the reference. Refilling the edit
        // then raises EN_CHANGE, which stores the same text once more.
        if (ChooseColour(colour))
            SetDlgItemText(id == kBackgroundButton ? kBackground : kText, colour.GetStr());
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kFontButton) {
        // The font dialog starts from the stored face and size; the face alone is taken back. It
        // enters the record at once, and Apply does not read kFontName, so text typed there has no
        // effect.
        Font font(options.fontFace, options.fontSize);
        if (PickFont(font, false)) {
            options.fontFace = font.GetName();
            SetDlgItemText(kFontName, options.fontFace.GetStr());
        }
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CHtmlExtendedOptions::Apply() {
    options.backColor = SString(ControlText(*this, kBackground).c_str());
    options.textColor = SString(ControlText(*this, kText).c_str());
}

// ---- frame page ----

CHtmlFrameOptions::CHtmlFrameOptions(plat::CWnd* parent, HtmlPublishOptions& record)
    : RZDialog(kTemplate, parent), options(record) {}

plat::BOOL CHtmlFrameOptions::OnInitDialog() {
    RZDialog::OnInitDialog();
    loading = true;
    // Exactly one of the two radios is set, from one flag; Apply reads kFrames alone and takes the
    // other as its opposite.
    SetChecked(*this, options.useFrames ? kFrames : kNoFrames, true);
    if (options.selectType == 1)
        SetChecked(*this, kPopupList, true);
    else if (options.selectType == 0)
        SetChecked(*this, kLinks, true);
    SetDlgItemText(kEntries, std::to_string(options.numberEntries).c_str());
    SetDlgItemText(kTableColour, options.gameColor.GetStr());
    // The arrows move within 1 to 30. The range belongs to the spin control; Apply stores the
    // number in the edit without checking it against these limits.
    plat::SendMessage(GetDlgItem(kEntriesSpin), plat::UDM_SETRANGE32, 1, 30);
    loading = false;
    return 1;
}

plat::BOOL CHtmlFrameOptions::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::EN_CHANGE && !loading && id == kTableColour) {
        options.gameColor = SString(ControlText(*this, id).c_str());
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kTableButton) {
        if (ChooseColour(options.gameColor))
            SetDlgItemText(kTableColour, options.gameColor.GetStr());
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CHtmlFrameOptions::Apply() {
    options.useFrames = IsChecked(*this, kFrames);
    // With neither radio checked, selectType keeps its value, so a kind other than 0 or 1 survives
    // an OK.
    if (IsChecked(*this, kPopupList))
        options.selectType = 1;
    else if (IsChecked(*this, kLinks))
        options.selectType = 0;
    // Text that does not start with a number gives 0.
    options.numberEntries = std::atoi(ControlText(*this, kEntries).c_str());
    options.gameColor = SString(ControlText(*this, kTableColour).c_str());
}

// ---- upload page ----

CHtmlPublishCode::CHtmlPublishCode(plat::CWnd* parent, HtmlPublishOptions& record)
    : RZDialog(kTemplate, parent), options(record) {}

void CHtmlPublishCode::SetReportSink(ReportSink sink) {
    Reports() = std::move(sink);
}

std::string CHtmlPublishCode::Text(int id) const {
    return ControlText(*this, id);
}

plat::BOOL CHtmlPublishCode::OnInitDialog() {
    RZDialog::OnInitDialog();
    masking = true;
    SetDlgItemText(kServer, options.urls[0].GetStr());
    SetDlgItemText(kFolder, options.subdirs[0].GetStr());
    SetDlgItemText(kUser, options.names[0].GetStr());
    // From here on the member holds the real password and the edit holds asterisks. shownLength
    // records how many of them were last shown, the measure by which OnPasswordChanged tells
    // typing from deleting.
    password = options.extras[0].GetStr();
    shownLength = password.size();
    SetDlgItemText(kPassword, std::string(shownLength, '*').c_str());
    SetChecked(*this, kSecure, options.secure[0]);
    SetDlgItemText(kInterval, std::to_string(options.interval).c_str());
    SetChecked(*this, kPublish, options.doPublish);
    masking = false;
    return 1;
}

// Compares the edit's new length with shownLength and applies the difference to the end of the
// password. With "abcde" stored, "*****f" has 6 characters against 5, so substr(5) appends "f"; a
// backspace then shows 5 against 6 and resize cuts the password back to "abcde". An equal length
// appends nothing. The method relies on edits happening at the end of the field.
void CHtmlPublishCode::OnPasswordChanged() {
    const std::string shown = Text(kPassword);
    if (shown.size() < shownLength)
        password.resize(shown.size());
    else
        password += shown.substr(std::min(shownLength, shown.size()));
    shownLength = shown.size();
    // Refilling the edit raises EN_CHANGE again. Without the flag that notice would lead back
    // here, find an equal length and refill the edit once more, without end.
    masking = true;
    SetDlgItemText(kPassword, std::string(shownLength, '*').c_str());
    masking = false;
    // The caret goes back behind the last asterisk. Were it left in front, a typed "f" would give
    // "f*****", and the tail taken for the password would be "*".
    const plat::HWND edit = GetDlgItem(kPassword);
    plat::SendMessage(edit, plat::EM_SETSEL, static_cast<plat::WPARAM>(shownLength),
                      static_cast<plat::LPARAM>(shownLength));
    plat::SendMessage(edit, plat::EM_SCROLLCARET, 0, 0);
}

plat::BOOL CHtmlPublishCode::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::EN_CHANGE && id == kPassword && !masking) {
        OnPasswordChanged();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kTest) {
        const std::string result = TestUpload();
        if (Reports())
            Reports()(result);
        else
            ShowMessageBoxDialog(m_hWnd, result, "HTML Publishing", plat::MB_ICONINFORMATION);
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

// Works from the controls as they stand, so an account can be tried before OK; the password comes
// from the member because the edit shows asterisks. The steps run in order and the first failure
// gives the answer: connection, folder, upload. An empty folder skips the directory change.
std::string CHtmlPublishCode::TestUpload() {
    plat::RZFtpConnection connection(false, IsChecked(*this, kSecure) ? plat::FtpSecurity::Tls
                                                                      : plat::FtpSecurity::Plain);
    connection.SetCertificateFile(certificateFile);
    if (!connection.Connect(Text(kServer), Text(kUser), password)) {
        // At most 256 characters of the connection's message are shown; an empty one is replaced
        // by a general text, so a failure has something to report.
        const std::string error = connection.GetLastError().substr(0, 256);
        return error.empty() ? "Can't establish internet connection" : error;
    }
    const std::string folder = Text(kFolder);
    if (!folder.empty() && !connection.SetDirectory(folder))
        return "Subdirectory Problem";
    const std::string local = std::string(options.folderRoot.GetStr()) + "/xytestxy.htm";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before Upload reads the file.
    std::ofstream(local, std::ios::binary) << "xxxx";
    const bool sent = connection.Upload(local, "xytestxy.htm");
    if (sent)
        connection.Delete("xytestxy.htm");
    // The local file goes whether or not the upload worked; an error while removing it does not
    // alter the answer.
    std::error_code ignored;
    std::filesystem::remove(local, ignored);
    return sent ? "Connected, OK" : "Can't upload";
}

void CHtmlPublishCode::Apply() {
    options.doPublish = IsChecked(*this, kPublish);
    options.interval = std::atoi(Text(kInterval).c_str());
    // The sheet edits destination 0, so the count is set to 1 whatever the record came with. The
    // page-kind and client settings below are likewise fixed and not read from controls.
    options.numberDestinations = 1;
    options.names[0] = SString(Text(kUser).c_str());
    options.subdirs[0] = SString(Text(kFolder).c_str());
    options.urls[0] = SString(Text(kServer).c_str());
    options.extras[0] = SString(password.c_str());
    options.secure[0] = IsChecked(*this, kSecure);
    options.javaScript = true;
    options.javaApplet = false;
    options.xmlCode = false;
    // Publish clocks is left as it came (the stored choice, or on when the play window that
    // publishes shows clocks): confirming the sheet does not take the clock times off the live
    // files.
    options.uploadClient = false;
    options.pollingTime = 10;
}

// ---- the sheet ----

HTMLOptions::HTMLOptions(plat::CWnd* parent, HtmlPublishOptions* record)
    : RZChessTabbedDialog(kTemplate, parent), general(nullptr, *record),
      appearance(nullptr, *record), frames(nullptr, *record), upload(nullptr, *record) {}

plat::BOOL HTMLOptions::OnInitDialog() {
    RZChessTabbedDialog::OnInitDialog();
    // The tab control is attached first, because the pages are added to it. The order of the
    // AddPage calls is the order of the tabs.
    tabs.SubclassWindow(GetDlgItem(kTabs));
    SetTabControl(&tabs);
    AddPage(CHTMLOptionsDialog::kTemplate, &general, "General");
    AddPage(CHtmlExtendedOptions::kTemplate, &appearance, "Appearance");
    AddPage(CHtmlFrameOptions::kTemplate, &frames, "Frames");
    AddPage(CHtmlPublishCode::kTemplate, &upload, "Upload");
    CenterPages();
    ShowPage(&general);
    // A 0 tells the dialog manager that the focus is not to be set to the default control; the
    // pages answer 1.
    return 0;
}

plat::BOOL HTMLOptions::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result) {
    const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
    // Reacts when the selection has changed, by which time the tab control already names the new
    // page; other notices go to the base class.
    if (header && header->idFrom == kTabs && header->code == plat::TCN_SELCHANGE) {
        ShowSelectedPage();
        *result = 0;
        return 1;
    }
    return RZChessTabbedDialog::OnNotify(wParam, lParam, result);
}

void HTMLOptions::OnOK() {
    // The output-file question appears during this first call, before the other pages are stored;
    // its cancel does not stop them. The base OnOK comes last because the Apply methods read
    // controls that must still exist.
    general.Apply();
    appearance.Apply();
    frames.Apply();
    upload.Apply();
    RZChessTabbedDialog::OnOK();
}

// The sheet and its pages keep references to options, which must therefore outlive the call. True
// means closed with OK and says nothing of the output file, for which outputConfirmed counts.
bool HtmlPublishDialog(HtmlPublishOptions& options) {
    plat::CWnd parent;
    parent.m_hWnd = SheetParent();
    HTMLOptions sheet(parent.m_hWnd ? &parent : nullptr, &options);
    return sheet.DoModal() == plat::IDOK;
}

void InstallHtmlPublishingDialogs() {
    QRZHtmlManager::SetOptionsQuestion(&HtmlPublishDialog);
}
