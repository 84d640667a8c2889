#pragma once
// The server's top lists in two list dialogs of one shape: TopListDia for lists of names with
// a value, TopRatingDia for the best ratings of a category. One padded line per entry in a
// fixed-pitch font; a double click or the button asks the server about the selected player.
#include "app/dialogs/rzframedialog.h"
#include "app/online/models/namedvalueentry.h"
#include "app/online/records/toplistentry.h"
#include "framework/base/sstring.h"
#include "platform/window/font.h"

#include <functional>
#include <vector>

// What both top-list dialogs share: the title, the lines and the query of a line's player.
class TopLinesDia : public RZChessDialog {
public:
    static constexpr int kList = 2148;
    static constexpr int kQuery = 2185;
    static constexpr int kFontPoints = 13;

    // Asks the server about the player of a name.
    using QueryLink = std::function<void(const SString&)>;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

protected:
    TopLinesDia(unsigned templateId, plat::CWnd* parent, QueryLink query, const SString& title,
                std::vector<SString> lines, std::vector<SString> names);

private:
    // Queries the selected line's player; nothing without a selection.
    void QuerySelected();

    QueryLink query;
    SString title;
    std::vector<SString> lines;
    std::vector<SString> names;
    plat::CFont font;
};

class TopListDia : public TopLinesDia {
public:
    static constexpr unsigned kTemplate = 25111;
    TopListDia(plat::CWnd* parent, QueryLink query, const SString& title,
               const std::vector<NamedValueEntry>& entries);
};

class TopRatingDia : public TopLinesDia {
public:
    static constexpr unsigned kTemplate = 5128;
    TopRatingDia(plat::CWnd* parent, QueryLink query, const SString& title,
                 const std::vector<TopListEntry>& entries);
};

// Runs TopListDia over the parent; the second text is not shown. A line's player is queried
// through the lobby's query.
void ShowTopList(plat::CWnd* parent, const TopLinesDia::QueryLink& query, const SString& title,
                 const SString& secondText, const std::vector<NamedValueEntry>& entries);
// Runs TopRatingDia over the parent.
void ShowTopRatingList(plat::CWnd* parent, const TopLinesDia::QueryLink& query,
                       const SString& title, const std::vector<TopListEntry>& entries);
