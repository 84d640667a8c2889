#pragma once
// The HTML publishing options sheet: four pages over one options record (general, appearance,
// frames, upload). The record changes when the sheet is confirmed, except the colour texts,
// which the colour pages store as they are typed or chosen. Confirming asks for the output file;
// its name is cleaned to letters, digits and '_'.
#include "app/dialogs/rzframedialog.h"
#include "app/dialogs/rztabdiactrl.h"
#include "app/publishing/htmlpublishoptions.h"

#include <functional>
#include <string>

// The general page: what goes into the pages, the piece images' place and the title.
class CHTMLOptionsDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 1626;
    static constexpr int kIncludeTables = 1763, kIncludeGames = 1764, kReplayable = 1765,
                         kAnimate = 1766, kDownloadable = 1767, kVariantWindow = 1920;
    static constexpr int kNoImages = 1770, kImagesLocal = 1771, kImagesParallel = 1772,
                         kImagesRelative = 1773, kTitle = 1916;
    // Answers the output file: the path in, the chosen path out; false when cancelled.
    using OutputFileQuestion = std::function<bool(std::string& path)>;
    // Shows a message (the cleaning message), title and text.
    using MessageSink = std::function<void(const std::string& text)>;

    CHTMLOptionsDialog(plat::CWnd* parent, HtmlPublishOptions& options);
    plat::BOOL OnInitDialog() override;
    // The page's controls into the record, then the output-file step.
    void Apply();
    static void SetOutputFileQuestion(OutputFileQuestion question);
    static void SetMessageSink(MessageSink sink);

private:
    void AskOutputFile();
    HtmlPublishOptions& options;
};

// The appearance page: background and text colours, the font.
class CHtmlExtendedOptions : public RZDialog {
public:
    static constexpr unsigned kTemplate = 1627;
    static constexpr int kBackground = 1927, kBackgroundButton = 1047, kText = 1931,
                         kTextButton = 1049, kFontButton = 1928, kFontName = 1929;
    CHtmlExtendedOptions(plat::CWnd* parent, HtmlPublishOptions& options);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void Apply();

private:
    HtmlPublishOptions& options;
    bool loading = false;
};

// The frame page: frame version, game selection and its size, the table colour.
class CHtmlFrameOptions : public RZDialog {
public:
    static constexpr unsigned kTemplate = 1733;
    static constexpr int kNoFrames = 1936, kFrames = 1949, kPopupList = 1937, kLinks = 1938,
                         kEntries = 1941, kEntriesSpin = 1942, kTableColour = 1930,
                         kTableButton = 1048;
    CHtmlFrameOptions(plat::CWnd* parent, HtmlPublishOptions& options);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void Apply();

private:
    HtmlPublishOptions& options;
    bool loading = false;
};

// The upload page: destination 0 with its account, the interval and the upload test. The
// password edit shows one asterisk per character; the password itself stays in memory only.
class CHtmlPublishCode : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25019;
    static constexpr int kServer = 1685, kFolder = 1697, kUser = 1686, kPassword = 1004,
                         kSecure = 1698, kTest = 1367, kPublish = 1944, kInterval = 1692;
    // Shows what the upload test found (the tests read it instead of a message box).
    using ReportSink = std::function<void(const std::string& text)>;

    CHtmlPublishCode(plat::CWnd* parent, HtmlPublishOptions& options);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void Apply();
    const std::string& GetPassword() const { return password; }
    static void SetReportSink(ReportSink sink);
    void SetCertificateFile(const std::string& path) { certificateFile = path; }
    // Uploads a small file to the destination of the controls and deletes it again; answers
    // "Connected, OK", "Can't upload", "Subdirectory Problem" or the connection's error.
    std::string TestUpload();

private:
    void OnPasswordChanged();
    std::string Text(int id) const;
    HtmlPublishOptions& options;
    std::string password;
    std::size_t shownLength = 0;
    bool masking = false;
    std::string certificateFile;
};

// The sheet.
class HTMLOptions : public RZChessTabbedDialog {
public:
    static constexpr unsigned kTemplate = 1625;
    static constexpr int kTabs = 1926;
    HTMLOptions(plat::CWnd* parent, HtmlPublishOptions* options);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result) override;
    void OnOK() override;
    CHTMLOptionsDialog& General() { return general; }
    CHtmlExtendedOptions& Appearance() { return appearance; }
    CHtmlFrameOptions& Frames() { return frames; }
    CHtmlPublishCode& Upload() { return upload; }

private:
    RZTabDiaCtrl tabs;
    CHTMLOptionsDialog general;
    CHtmlExtendedOptions appearance;
    CHtmlFrameOptions frames;
    CHtmlPublishCode upload;
};

// Runs the sheet over the active frame on the record; true when it closed with OK.
bool HtmlPublishDialog(HtmlPublishOptions& options);
// Lets the application's HTML publishing manager ask for its options with the sheet.
void InstallHtmlPublishingDialogs();
