/*
 * Lists the rated games played against one opponent, by rating category, with the totals of wins,
 * draws and losses. The data flows one way: ReadHistory decodes the rating message, FillCategories
 * offers the categories that have games, and FillGames lists the selected one. Each step relies on
 * the one before, so opening the dialog and a rating event both run all three, while a new
 * selection needs just the last. The history covers all opponents and is filtered by id when
 * listed.
 */
#include "app/onlinedialogs/members/opponentrecorddia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/online/ratings/ratingdata.h"
#include "app/onlinedialogs/ratings/ratingdialogfont.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/listboxcontrol.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

constexpr std::int32_t kOpponentTitleText = 61;
constexpr std::int32_t kOpponentCloseText = 2;
constexpr int kOpponentFontPoints = 12;
// The rating categories in the order the list offers them.
constexpr std::uint32_t kOpponentCategories[] = {1, 2, 4, 9, 8, 12, 16, 34, 66, 130, 4098};
// The one-half sign in the Windows Western code page, a single byte.
constexpr char kHalfPoint = '\xBD';

SString LowerCase(const SString& text) {
    std::string lower(text.GetStr(), static_cast<std::size_t>(text.Len()));
    // tolower is undefined for negative values, which a plain char above 127 can have; hence the
    // cast to unsigned char.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return SString(lower.c_str());
}

SString Count(std::int32_t value) {
    return SString(std::to_string(value).c_str());
}

} // namespace

OpponentRecordDia::OpponentRecordDia(plat::CWnd* parent, const SString& name,
                                     std::int32_t opponentId, RatingSource source)
    : RZChessDialog(kTemplate, parent), name_(LowerCase(name)), opponentId_(opponentId),
      source_(std::move(source)) {}

// Game 12 with White against a player rated 1850, drawn and leaving a rating of 1903, reads "12)
// 1850 W ½  (=1903)". The opponent's rating is padded to four places so that shorter ratings line
// up in the fixed-pitch font.
SString OpponentRecordDia::GameLine(std::int32_t number, const GameResultItem& game,
                                    std::int32_t ratingAfter) {
    char rating[16];
    std::snprintf(rating, sizeof rating, "%4d", static_cast<int>(game.opponentRating));
    std::string line = std::to_string(number) + ") " + rating + (game.playedWhite ? " W " : " B ");
    if (game.result == 2)
        line += '1';
    else if (game.result == 1)
        line += kHalfPoint;
    else
        line += '0';
    line += "  (=" + std::to_string(ratingAfter) + ")";
    return SString(line.c_str());
}

plat::BOOL OpponentRecordDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    // Until this is set, OnAppEvent ignores rating events.
    initialised_ = true;
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kOpponentTitleText).GetStr());
    for (const auto& [id, text] :
         {std::pair{1221, 176}, std::pair{2281, 174}, std::pair{1223, 178}, std::pair{1222, 177}})
        SetDlgItemText(id, GetPlainMessageText(text).GetStr());
    SetDlgItemText(plat::IDOK, GetPlainMessageText(kOpponentCloseText).GetStr());
    MakeRatingDialogFont(font_, RatingFontFace::Fixed, kOpponentFontPoints, plat::FW_NORMAL);
    // WM_SETFONT does not hand the font over to the list box, so font_ is a member and lives as
    // long as the dialog.
    plat::SendMessage(GetDlgItem(kGames), plat::WM_SETFONT,
                      reinterpret_cast<plat::WPARAM>(font_.GetSafeHandle()), 1);
    ReadHistory();
    FillCategories();
    FillGames();
    return 1;
}

plat::BOOL OpponentRecordDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kCategories && CommandCode(wParam) == plat::CBN_SELCHANGE) {
        FillGames();
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void OpponentRecordDia::OnAppEvent(AppEvent& event) {
    auto* lobbyEvent = dynamic_cast<LobbyEvent*>(&event);
    if (!initialised_ || !m_hWnd || !lobbyEvent || !lobbyEvent->IsLobbyEvent() ||
        lobbyEvent->lobbyKind != kRatingDataEvent)
        return;
    ReadHistory();
    FillCategories();
    FillGames();
}

// The source returns a const message, so the stream is read from a copy. A missing message, one
// without payload or a failed read all end in an empty history, which leaves the category box
// empty and the totals at 0.
void OpponentRecordDia::ReadHistory() {
    RatingData data;
    const SocketsMessage* ratings = source_ ? source_() : nullptr;
    if (ratings && ratings->HasPayload()) {
        SocketsMessage copy = *ratings;
        if (data.Read(copy.GetReadStream())) {
            history_ = data.history;
            return;
        }
    }
    history_ = RatingHistory(0);
}

void OpponentRecordDia::FillCategories() {
    const plat::HWND combo = GetDlgItem(kCategories);
    plat::SendMessage(combo, plat::CB_RESETCONTENT, 0, 0);
    for (const std::uint32_t flags : kOpponentCategories) {
        if (history_.CountGames(flags) == 0)
            continue;
        const SString title = GetRatingCategoryName(flags);
        const auto index = plat::SendMessage(combo, plat::CB_ADDSTRING, 0,
                                             reinterpret_cast<plat::LPARAM>(title.GetStr()));
        // Categories without games are left out, so a position in the box says nothing about the
        // table. If only 2 and 9 have games, entry 1 is category 9; FillGames reads the flags back
        // from here.
        plat::SendMessage(combo, plat::CB_SETITEMDATA, static_cast<plat::WPARAM>(index),
                          static_cast<plat::LPARAM>(flags));
    }
    if (plat::SendMessage(combo, plat::CB_GETCOUNT, 0, 0) > 0)
        plat::SendMessage(combo, plat::CB_SETCURSEL, 0, 0);
}

void OpponentRecordDia::FillGames() {
    const plat::HWND list = GetDlgItem(kGames);
    plat::SendMessage(list, plat::LB_RESETCONTENT, 0, 0);
    std::int32_t results[3] = {0, 0, 0};
    const plat::HWND combo = GetDlgItem(kCategories);
    const auto selected = plat::SendMessage(combo, plat::CB_GETCURSEL, 0, 0);
    // An empty box reports -1; the list then stays empty and the totals are written as 0.
    if (selected >= 0) {
        const auto flags = static_cast<std::uint32_t>(
            plat::SendMessage(combo, plat::CB_GETITEMDATA, static_cast<plat::WPARAM>(selected), 0));
        // The history may hold fewer games than were played. With 130 played and 100 held, earlier
        // is 30 and the first held game is number 31. Since k also counts games against others,
        // the numbers shown can have gaps.
        const std::int32_t earlier = history_.GetTotalGames(flags) - history_.CountGames(flags);
        GameResultItem game;
        for (std::int32_t k = 0; history_.GetNthOfCategory(flags, k, game); ++k) {
            if (game.opponentId != opponentId_)
                continue;
            // Index 2 is a win, 1 a draw and 0 a loss; a value above 2 counts as 0, the same way
            // GameLine prints it.
            ++results[game.result <= 2 ? game.result : 0];
            const SString line =
                GameLine(earlier + k + 1, game, history_.RatingAfter(flags, k + 1));
            plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(line.GetStr()));
        }
    }
    SetDlgItemText(kWins, Count(results[2]).GetStr());
    SetDlgItemText(kLosses, Count(results[0]).GetStr());
    SetDlgItemText(kDraws, Count(results[1]).GetStr());
    SetDlgItemText(kName, name_.GetStr());
}

void RunOpponentInfoDialog(OpponentInfoDia& opponent) {
    LobbyManager* lobby = opponent.lobby;
    const SocketsMessage* first = opponent.results;
    // With a lobby the rating data is fetched anew at each read, so a rating event shows the
    // latest message. Without one the message passed in is used every time and must stay alive
    // until the dialog closes.
    OpponentRecordDia::RatingSource source = [lobby, first]() {
        return lobby ? lobby->GetRatingData() : first;
    };
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    OpponentRecordDia dialog(parent.Get(), opponent.name, opponent.userId, std::move(source));
    dialog.DoModal();
}
