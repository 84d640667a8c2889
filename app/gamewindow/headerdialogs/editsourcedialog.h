#pragma once
// CEditSourceDialog: a source record of a game header (name, second text, two dates, number
// and choice) for the "Details" button of the header sheet's second page. Only OK changes the
// record.
#include "app/chess/rzsource.h"
#include "app/dialogs/rzdialog.h"

#include <cstdint>

class CEditSourceDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kName = 1052;
    static constexpr int kSecondText = 1003;
    static constexpr int kFirstDate = 1043;
    static constexpr int kSecondDate = 1044;
    static constexpr int kNumber = 1041;
    static constexpr int kFirstChoice = 1054;
    static constexpr int kSecondChoice = 1055;

    // The dialog over the parent (none: no parent) on the source.
    CEditSourceDialog(plat::CWnd* parent, RZSource& source);

    // Captions, limits and the source's values; the name field takes the focus.
    plat::BOOL OnInitDialog() override;
    // Ends, then writes the fields into the source.
    void OnOK() override;

    // How a packed date is shown in a date field: today for a date without a year, else its
    // year with the month and day (an unknown month or day shows as the first).
    static void ShowDate(plat::HWND picker, std::uint32_t date);
    // The packed date of a date field; 0 for a date at or before 1 January 1970 or a field
    // that holds no date.
    static std::uint32_t ReadDate(plat::HWND picker);

private:
    RZSource& source;
};

// Edits the source in the dialog over the parent (null: the frame the user works in); true
// when the user confirmed, and only then is the source changed.
bool EditSource(plat::CWnd* parent, RZSource& source);
