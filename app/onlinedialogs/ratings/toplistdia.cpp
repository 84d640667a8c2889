/*
 * Turns a top list from the server into display lines and player names and shows them in a modal
 * list box dialog. Both dialogs' constructors build the two vectors from one entry list, so line k
 * and name k belong to the same player. OnInitDialog fills the box from the lines, and
 * QuerySelected takes the box's selection as an index into the names, which needs the box to keep
 * the order of insertion. The Show functions return when the dialog has ended.
 */
#include "app/onlinedialogs/ratings/toplistdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/onlinedialogs/ratings/ratingdialogfont.h"
#include "platform/controls/listboxcontrol.h"

namespace {

constexpr std::int32_t kTopQueryText = 502;

// The formatter gets the zero-based position: the first entry passes 0, the third 2.
std::vector<SString> NamedLines(const std::vector<NamedValueEntry>& entries) {
    std::vector<SString> lines;
    for (std::size_t k = 0; k < entries.size(); ++k)
        lines.push_back(RankingLineText(entries[k], static_cast<std::int32_t>(k)));
    return lines;
}

std::vector<SString> RatingLines(const std::vector<TopListEntry>& entries) {
    std::vector<SString> lines;
    for (std::size_t k = 0; k < entries.size(); ++k)
        lines.push_back(entries[k].FormatLine(static_cast<std::int32_t>(k)));
    return lines;
}

template <typename Entry> std::vector<SString> Names(const std::vector<Entry>& entries) {
    std::vector<SString> names;
    for (const Entry& entry : entries)
        names.push_back(entry.name);
    return names;
}

} // namespace

// In the initialisers the name in parentheses is the parameter, which hides the member of the same
// name.
TopLinesDia::TopLinesDia(unsigned templateId, plat::CWnd* parent, QueryLink query,
                         const SString& title, std::vector<SString> lines,
                         std::vector<SString> names)
    : RZChessDialog(templateId, parent), query(std::move(query)), title(title),
      lines(std::move(lines)), names(std::move(names)) {}

plat::BOOL TopLinesDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    // The font is a member because WM_SETFONT hands over only the handle; the list needs it for as
    // long as it draws.
    MakeRatingDialogFont(font, RatingFontFace::Fixed, kFontPoints, plat::FW_NORMAL);
    const plat::HWND list = GetDlgItem(kList);
    plat::SendMessage(list, plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(font.GetSafeHandle()),
                      1);
    plat::SetWindowText(m_hWnd, title.GetStr());
    SetDlgItemText(kQuery, GetPlainMessageText(kTopQueryText).GetStr());
    for (const SString& line : lines)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.GetStr()));
    return 1;
}

// The low word of wParam is the control's id, the high word its notification: a double click (2)
// in list 2148 arrives as 0x20864. The button counts with any notification code.
plat::BOOL TopLinesDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if ((id == kList && code == plat::LBN_DBLCLK) || id == kQuery) {
        QuerySelected();
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void TopLinesDia::QuerySelected() {
    // Without a selection the box answers LB_ERR, which is -1, so the sign is tested before the
    // cast to an unsigned index. An empty query is caught here too, as calling an empty
    // std::function throws.
    const auto selected = plat::SendMessage(GetDlgItem(kList), plat::LB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= names.size() || !query)
        return;
    query(names[static_cast<std::size_t>(selected)]);
}

TopListDia::TopListDia(plat::CWnd* parent, QueryLink query, const SString& title,
                       const std::vector<NamedValueEntry>& entries)
    : TopLinesDia(kTemplate, parent, std::move(query), title, NamedLines(entries), Names(entries)) {
}

TopRatingDia::TopRatingDia(plat::CWnd* parent, QueryLink query, const SString& title,
                           const std::vector<TopListEntry>& entries)
    : TopLinesDia(kTemplate, parent, std::move(query), title, RatingLines(entries),
                  Names(entries)) {}

void ShowTopList(plat::CWnd* parent, const TopLinesDia::QueryLink& query, const SString& title,
                 const SString& /*secondText*/, const std::vector<NamedValueEntry>& entries) {
    // Declared before the dialog, so it is destroyed after it.
    ResourceHandleSwitch resources;
    TopListDia dialog(parent, query, title, entries);
    dialog.DoModal();
}

void ShowTopRatingList(plat::CWnd* parent, const TopLinesDia::QueryLink& query,
                       const SString& title, const std::vector<TopListEntry>& entries) {
    ResourceHandleSwitch resources;
    TopRatingDia dialog(parent, query, title, entries);
    dialog.DoModal();
}
