#pragma once
// The list dialog: a caption and a list of texts, in the order they were added (never sorted),
// of which the user picks one. It answers the layers without windows that ask for a choice
// among found players, teams or tournaments.
#include "app/dialogs/rzframedialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class CListChoiceDialog : public RZChessDialog {
public:
    static constexpr unsigned TemplateId = 370;
    static constexpr int kList = 1252;

    // A dialog over the parent (may be null) with the caption, room for `expectedCount`
    // entries, writing the chosen index through `result` on OK (null: nothing is written).
    CListChoiceDialog(plat::CWnd* parent, const SString& caption, std::int32_t expectedCount,
                      std::int32_t* result);
    // Appends an entry.
    void AddEntry(const SString& text) { entries.push_back(text); }
    // Button texts, the caption and the entries; the first entry selected.
    plat::BOOL OnInitDialog() override;
    // Writes the list's selection (-1 when none) through the result pointer.
    void OnOK() override;

private:
    SString caption;
    std::vector<SString> entries;
    std::int32_t* result;
};

// Runs the list dialog over the active frame: the chosen row, -1 when cancelled or none chosen.
int RunListChoice(const SString& caption, const std::vector<SString>& rows);
