/*
 * Shows what a win, a draw and a loss would bring the accepting player and returns whether he
 * agreed. ConfirmThalersStake runs the dialog modally; OnInitDialog fills in the catalog texts and
 * gets the amounts from FormatAmounts, which needs no window.
 */
#include "app/onlinedialogs/servergame/cconfirmthalersstake.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"

#include <cstdio>
#include <utility>

namespace {

constexpr int kBoldWeight = 700;
constexpr int kPoints = 14;

} // namespace

CConfirmThalersStake::CConfirmThalersStake(plat::CWnd* parent, const RatingStakes& stake,
                                           const SString& name)
    : RZDialog(kTemplate, parent), stake_(stake), name_(name) {}

CConfirmThalersStake::~CConfirmThalersStake() = default;

// With a base of 2 and a stake of 5 the texts are "+3" (5 - 2), "-2" and "-7" (-2 - 5).
void CConfirmThalersStake::FormatAmounts(const RatingStakes& stake, SString& win, SString& draw,
                                         SString& loss) {
    // The challenger's base amount counts the other way for the accepting side.
    stake.GetOutcomeTexts(win, draw, loss, true);
}

plat::BOOL CConfirmThalersStake::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgTitle).GetStr());
    SetDlgItemText(kWinLabel, GetMessageText(kMsgWin).GetStr());
    SetDlgItemText(kDrawLabel, GetMessageText(kMsgDraw).GetStr());
    SetDlgItemText(kLossLabel, GetMessageText(kMsgLoss).GetStr());
    SetDlgItemText(kText, GetMessageText(kMsgText).GetStr());
    SString win;
    SString draw;
    SString loss;
    FormatAmounts(stake_, win, draw, loss);
    bold_ = std::make_unique<plat::CFont>();
    // The added 36 is half of 72 and rounds to the nearest pixel: (14 * 96 + 36) / 72 gives 19, so
    // the height is -19. The font stays in bold_ because the three value fields go on using its
    // handle.
    plat::LOGFONT face;
    // Points at the screen's 96 dots an inch, as a character height.
    face.lfHeight = -(kPoints * 96 + 36) / 72;
    face.lfWeight = kBoldWeight;
    std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", "Arial");
    bold_->CreateFontIndirect(&face);
    for (const auto& [id, text] :
         {std::pair{kWinValue, win}, std::pair{kDrawValue, draw}, std::pair{kLossValue, loss}}) {
        SetDlgItemText(id, text.GetStr());
        plat::SendMessage(GetDlgItem(id), plat::WM_SETFONT,
                          reinterpret_cast<plat::WPARAM>(bold_->GetSafeHandle()), 1);
    }
    return 1;
}

bool ConfirmThalersStake(plat::CWnd* parent, const RatingStakes& stake, const SString& name) {
    ResourceHandleSwitch resources;
    CConfirmThalersStake dialog(parent, stake, name);
    // Every result other than OK, such as Cancel, refuses the stake.
    return dialog.DoModal() == plat::IDOK;
}
