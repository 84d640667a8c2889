/*
 * Runs one modal sheet over a single pair of settings objects that its pages share by reference.
 * Each run builds pages and sheet anew as locals; only the start page outlives it, in a file-level
 * variable common to all callers. That variable is written after the modal loop ends and read when
 * the next sheet initialises.
 */
#include "app/printing/dialogs/printsetupsheet.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/rzpropertysheet.h"
#include "app/printing/dialogs/printsetuppages.h"
#include "platform/dialogs/propertysheet.h"

#include <initializer_list>

namespace {

// The sheet's title.
constexpr int kSheetTitleText = 1465;

// The page the sheet was left on; the next sheet opens there.
int sheetStartPage = 0;

// The sheet that opens on the page last shown.
class PrintSetupSheet : public RZPropertySheet {
public:
    explicit PrintSetupSheet(plat::CWnd* parent) : RZPropertySheet(parent) {}
    plat::BOOL OnInitDialog() override {
        const plat::BOOL result = RZPropertySheet::OnInitDialog();
        // Done after the base set-up. The index counts pages in the order they were added: 0 is
        // the layout page, 2 the header and footer page.
        SetActivePage(sheetStartPage);
        return result;
    }
};

} // namespace

int GetPrintSetupStartPage() {
    return sheetStartPage;
}

bool RunPrintSetupSheet(plat::HWND parent, ChessPrintParams& print, TextFileParams& text) {
    // Declared first, so it is destroyed last, after the pages and the sheet.
    const ResourceHandleSwitch resources;
    plat::CWnd owner(parent);
    CPrintSetupLayout layout(print, text);
    CPrintSetupNumbers numbers(print, text);
    CPrintSetupTitle title(print, text);
    CPrintSetupGames games(print, text);
    CPrintSetupCoordinates coordinates(print, text);
    CPrintSetupDiagrams diagrams(print, text);
    CPrintSetupDiaTitle captions(print, text);
    CPrintSetupFonts fonts(print, text);
    PrintSetupSheet sheet(parent ? &owner : nullptr);
    const SString caption = GetPlainMessageText(kSheetTitleText);
    sheet.m_psh.pszCaption = caption.GetStr();
    sheet.m_psh.dwFlags |= plat::PSH_NOAPPLYNOW;
    // Reordering this list changes which page a remembered index means. The sheet gets pointers to
    // locals declared before it, so the pages outlive it.
    for (RZPropertyPage* page : std::initializer_list<RZPropertyPage*>{
             &layout, &numbers, &title, &games, &coordinates, &diagrams, &captions, &fonts})
        sheet.AddPage(page);
    const bool confirmed = sheet.DoModal() == plat::IDOK;
    sheetStartPage = sheet.lastActivePage;
    return confirmed;
}
