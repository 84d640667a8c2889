/*
 * Runs a small modal dialog on the book settings it holds by reference. OnInitDialog loads the
 * buttons from the settings and OnOK stores them back, so closing the dialog without OK writes
 * nothing here. AskLineToBookOptions ties the two together and blocks until the dialog ends.
 */
#include "app/dbwindow/search/clinetobookdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "app/settings/bookparams.h"

#include <array>
#include <exception>

namespace {

constexpr std::array<searchpage::Label, 7> kLineLabels = {{
    {CLineToBookDia::kWhiteGroup, 2266, false},
    {CLineToBookDia::kWhite128, 2268, false},
    {CLineToBookDia::kWhite64, 2269, false},
    {CLineToBookDia::kBlackGroup, 2267, false},
    {CLineToBookDia::kBlack128, 2268, false},
    {CLineToBookDia::kBlack64, 2269, false},
    {CLineToBookDia::kWithLines, 2341, false},
}};
constexpr int kLineTitle = 2265;

} // namespace

CLineToBookDia::CLineToBookDia(plat::CWnd* parent, BookParams& book)
    : RZDialog(kTemplate, parent), book(book) {}

plat::BOOL CLineToBookDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    searchpage::SetLabels(*this, kLineLabels);
    const std::string title = GetPlainMessageText(kLineTitle).GetStr();
    // An empty catalogue text leaves the window's present title in place.
    if (!title.empty())
        plat::SetWindowText(m_hWnd, title);
    // Any stored value other than 64 selects the 128 button, so one button of each pair starts
    // checked even for a value such as 0.
    const bool whiteSecond = book.WhiteFlags == kMarkSecond;
    const bool blackSecond = book.BlackFlags == kMarkSecond;
    searchpage::SetChecked(*this, kWhite128, !whiteSecond);
    searchpage::SetChecked(*this, kWhite64, whiteSecond);
    searchpage::SetChecked(*this, kBlack128, !blackSecond);
    searchpage::SetChecked(*this, kBlack64, blackSecond);
    searchpage::SetChecked(*this, kWithLines, book.WithLines);
    return 1;
}

void CLineToBookDia::OnOK() {
    // The 128 button alone decides: if it is not checked, 64 is stored.
    book.WhiteFlags = searchpage::IsChecked(*this, kWhite128) ? kMarkFirst : kMarkSecond;
    book.BlackFlags = searchpage::IsChecked(*this, kBlack128) ? kMarkFirst : kMarkSecond;
    book.WithLines = searchpage::IsChecked(*this, kWithLines);
    RZDialog::OnOK();
}

bool AskLineToBookOptions(BookParams& book) {
    try {
        plat::CWnd frame(GetDialogHost().ActiveFrame());
        CLineToBookDia dialog(frame.m_hWnd ? &frame : nullptr, book);
        return dialog.DoModal() == plat::IDOK;
    } catch (const std::exception&) {
        // A failure while the dialog is made or run is reported like a cancel.
        return false;
    }
}
