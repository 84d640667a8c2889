#include "app/db/manager/selectdatabasedialog.h"

namespace {

SelectDatabaseDialog::Answerer& InstalledSelectDatabaseAnswerer() {
    static SelectDatabaseDialog::Answerer answerer;
    return answerer;
}

} // namespace

bool SelectDatabaseDialog::DoModal() {
    const SelectDatabaseDialog::Answerer& answerer = InstalledSelectDatabaseAnswerer();
    return answerer && answerer(mode, start, chosen);
}

void SelectDatabaseDialog::SetAnswerer(Answerer answerer) {
    InstalledSelectDatabaseAnswerer() = std::move(answerer);
}
