#include "app/printing/textexportdialogs/textexportsheet.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/rzpropertysheet.h"
#include "app/printing/textexportdialogs/textexportchoices.h"
#include "app/printing/textexportdialogs/textexportpages.h"
#include "app/settings/textfileparams.h"

#include <filesystem>
#include <system_error>

namespace {

// The sheet's and the file dialog's title.
constexpr int kTitleText = 1798;
// The question before an export replaces a file ("<file> already exists..."), No its default.
constexpr int kReplaceFileText = 1378;
constexpr int kNoIsDefault = 2;
// The "FormatStatus" bit of the deep variation brackets.
constexpr std::int32_t kDeepBracketsBit = 0x200;

// The page the sheet was left on; the next sheet opens there.
int startPage = 0;

// The filter of each format: description and patterns.
struct ExportFilter {
    const char* description;
    const char* patterns;
};

ExportFilter FilterOf(TextExportFormat format) {
    switch (format) {
    case TextExportFormat::Pgn:
        return {"PGN files  (*.PGN)", "*.PGN"};
    case TextExportFormat::Html:
        return {"HTML files (*.HTM, *.HTML)", "*.HTM;*.HTML"};
    case TextExportFormat::PlainText:
        return {"Text files (*.TXT, *.DOC)", "*.TXT;*.DOC"};
    default:
        return {"RTF files  (*.RTF)", "*.RTF"};
    }
}

// The sheet that opens on the page last active.
class TextExportSheet : public RZPropertySheet {
public:
    explicit TextExportSheet(plat::CWnd* parent) : RZPropertySheet(parent) {}
    plat::BOOL OnInitDialog() override {
        const plat::BOOL result = RZPropertySheet::OnInitDialog();
        SetActivePage(startPage);
        return result;
    }
};

} // namespace

int GetTextExportStartPage() {
    return startPage;
}

bool RunTextExportOptions(plat::HWND parent, TextFileParams& params) {
    const ResourceHandleSwitch resources;
    plat::CWnd owner(parent);
    CTextfileFormat format(params);
    CTextfileFonts fonts(params);
    CTextfileRTF rtf(params);
    CTextfileHTML html(params);
    CTextfilePlaintext plain(params);
    CTextfilePGN pgn(params);
    TextExportSheet sheet(parent ? &owner : nullptr);
    sheet.m_psh.pszCaption = GetPlainMessageText(kTitleText).GetStr();
    for (RZPropertyPage* page :
         std::initializer_list<RZPropertyPage*>{&format, &fonts, &rtf, &html, &plain, &pgn})
        sheet.AddPage(page);
    const bool confirmed = sheet.DoModal() == plat::IDOK;
    startPage = sheet.lastActivePage;
    return confirmed;
}

std::string ChooseExportPath(plat::HWND parent, const std::string& path) {
    FileDialog chooser(parent, FileDialog::SaveFile);
    chooser.SetTitle(GetPlainMessageText(kTitleText));
    chooser.SetFileName(SString(path.c_str()));
    chooser.SetDefaultExtension(SString(LowerText(PathExtension(path)).c_str()));
    // The sheet's own question follows when the file exists.
    chooser.SetAskToReplace(false);
    for (const TextExportFormat format : FilterOrder(PathExtension(path))) {
        const ExportFilter filter = FilterOf(format);
        chooser.AddFilter(SString(filter.description), SString(filter.patterns));
    }
    if (!chooser.DoModal())
        return std::string();
    return chooser.GetFileName().GetStr();
}

bool ChooseTextExportFile(plat::HWND parent, TextFileParams& params) {
    // The format page names the export file (its field and its Browse): it is asked there once.
    if (!RunTextExportOptions(parent, params))
        return false;
    std::string chosen = params.FileName.GetFull().GetStr();
    const std::string extension = PathExtension(chosen);
    const TextExportFormat format = FormatOfExtension(extension);
    // The file's extension chooses the writer, an unknown one becomes RTF's; the page's
    // variation style stays.
    params.FormatStatus = FormatStatusBit(format) | (params.FormatStatus & kDeepBracketsBit);
    if (format == TextExportFormat::Rtf && LowerText(extension) != "rtf")
        chosen =
            (extension.empty() ? chosen : chosen.substr(0, chosen.size() - extension.size() - 1)) +
            ".rtf";
    params.FileName = DirEntry(SString(chosen.c_str()));
    // A file of that name is replaced only when the user says so.
    std::error_code error;
    if (std::filesystem::exists(chosen, error) &&
        !AskYesNo(SString(chosen.c_str()) + " " + GetMessageText(kReplaceFileText), kNoIsDefault))
        return false;
    return true;
}
