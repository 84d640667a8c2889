#pragma once
// The list dialog in the form the layers without windows use: rows of text of which the user
// picks one. The program installs the answerer that shows the real dialog; tests install one
// that picks a row or cancels.
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CListDialog {
public:
    // Shows the dialog (title, rows) and answers the chosen row, -1 when cancelled.
    using Answerer = std::function<int(const SString& title, const std::vector<SString>& rows)>;

    // A dialog over the parent window with the title and the flags (16: single choice).
    CListDialog(plat::HWND parent, const SString& title, std::int32_t flags)
        : parent_(parent), title_(title), flags_(flags) {}

    // Appends a row.
    void AddEntry(const SString& text) { rows_.push_back(text); }
    // Shows the dialog; true when the user confirmed with a row chosen (GetSelection). Without
    // an answerer it is cancelled.
    bool DoModal();
    // The chosen row, -1 before a confirmed DoModal.
    int GetSelection() const { return selection_; }

    const std::vector<SString>& GetRows() const { return rows_; }
    plat::HWND GetParent() const { return parent_; }
    std::int32_t GetFlags() const { return flags_; }

    // Installs the answerer (an empty one removes it).
    static void SetAnswerer(Answerer answerer);

private:
    plat::HWND parent_ = nullptr;
    SString title_;
    std::int32_t flags_ = 0;
    std::vector<SString> rows_;
    int selection_ = -1;
};

// Makes a list dialog over the parent with the title and flags; the caller owns it.
std::unique_ptr<CListDialog> CreateListDialog(plat::HWND parent, const SString& title,
                                              std::int32_t flags);
