/*
 * Draws a medal word as a row of tiles in a child window that the dialog owns. A subclass calls
 * ShowMedals once its own window exists and UpdateMedals after its word changes; both fetch the
 * word through GetMedals.
 */
#include "app/dbwindow/search/cmedalsbasedialog.h"

#include "app/dbwindow/search/medalset.h"
#include "platform/window/syscolor.h"

MedalsWindow::MedalsWindow(Window* parent) : Window(parent, 0, WinKindChild) {}

void MedalsWindow::Paint(const CRectangle&) {
    const Size size = GetOutputSizePixel();
    const plat::COLORREF face = plat::GetSysColor(plat::COLOR_BTNFACE);
    Erase(Color(static_cast<unsigned long>(face)), CRectangle(0, 0, size.Width(), size.Height()));
    DrawMedalRow(medals_, *this);
}

CMedalsBaseDialog::CMedalsBaseDialog(plat::CWnd* parent, unsigned templateId)
    : RZDialog(templateId, parent) {}

CMedalsBaseDialog::~CMedalsBaseDialog() = default;

void CMedalsBaseDialog::ShowMedals(int y) {
    // The child needs the dialog's wrapped window as its parent, so the wrap comes first.
    CreateWindowWrap();
    medalsWindow = std::make_unique<MedalsWindow>(GetWindowWrap());
    plat::RECT rect{};
    plat::GetWindowRect(m_hWnd, &rect);
    // A dialog 400 pixels wide passes 401, and RowX gives (401 - 160) / 2 = 120.
    medalsWindow->SetPosSizePixel(Point(RowX(rect.right - rect.left + 1), y),
                                  Size(kRowWidth, kRowHeight));
    medalsWindow->Show();
    UpdateMedals();
}

void CMedalsBaseDialog::UpdateMedals() {
    if (!medalsWindow)
        return;
    medalsWindow->SetMedals(GetMedals());
    medalsWindow->Invalidate();
    medalsWindow->Update();
}
