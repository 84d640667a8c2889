#include "app/printing/textexportdialogs/textexportsheet.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/rzpropertysheet.h"
#include "app/printing/textexportdialogs/textexportchoices.h"
#include "app/printing/textexportdialogs/textexportpages.h"
#include "app/settings/textfileparams.h"

namespace {

// The sheet's and the file dialog's title.
constexpr int kTitleText = 1798;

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
    chooser.AddFilter(SString("HTML files (*.HTM, *.HTML)"), SString("*.htm;*.html"));
    chooser.AddFilter(SString("RTF files  (*.RTF)"), SString("*.rtf"));
    chooser.AddFilter(SString("Text files (*.TXT, *.DOC)"), SString("*.txt;*.doc"));
    chooser.AddFilter(SString("PGN files  (*.PGN)"), SString("*.pgn"));
    if (!chooser.DoModal())
        return std::string();
    return chooser.GetFileName().GetStr();
}

bool ChooseTextExportFile(plat::HWND parent, TextFileParams& params) {
    if (!RunTextExportOptions(parent, params))
        return false;
    const std::string current = params.FileName.GetFull().GetStr();
    FileDialog chooser(parent, FileDialog::SaveFile);
    chooser.SetTitle(GetPlainMessageText(kTitleText));
    chooser.SetFileName(SString(current.c_str()));
    chooser.SetDefaultExtension(SString(LowerText(PathExtension(current)).c_str()));
    for (const TextExportFormat format : FilterOrder(PathExtension(current))) {
        const ExportFilter filter = FilterOf(format);
        chooser.AddFilter(SString(filter.description), SString(filter.patterns));
    }
    if (!chooser.DoModal())
        return false;
    std::string chosen = chooser.GetFileName().GetStr();
    const std::string extension = PathExtension(chosen);
    const TextExportFormat format = FormatOfExtension(extension);
    // Only the one writer's bit stays; an unknown extension becomes RTF's.
    params.FormatStatus = FormatStatusBit(format);
    if (format == TextExportFormat::Rtf && LowerText(extension) != "rtf")
        chosen =
            (extension.empty() ? chosen : chosen.substr(0, chosen.size() - extension.size() - 1)) +
            ".rtf";
    params.FileName = DirEntry(SString(chosen.c_str()));
    return true;
}
