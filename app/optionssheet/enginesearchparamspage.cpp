/*
 * Four check boxes are filled from three settings objects when the dialog opens and copied back by
 * Store. Apply and StoreOnOk share that Store, but only Apply goes on to broadcast an event and
 * clear the change bits. A click on the engine-line box is what sets a bit here; the other three
 * boxes are stored without one.
 */
#include "app/optionssheet/enginesearchparamspage.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/chessparams.h"
#include "app/settings/enginesearchparams.h"
#include "app/settings/playingparams.h"

#include <array>

namespace {

// Catalog texts.
constexpr std::int32_t kAssistanceText = 691;

constexpr std::array<OptionsPage::Caption, 4> kEngineCaptions = {{
    {CEngineSearchParamsPPage::kEngineLine, 50311},
    {CEngineSearchParamsPPage::kCoach, 1832},
    {CEngineSearchParamsPPage::kSpy, 1836},
    {CEngineSearchParamsPPage::kThreatenedSquares, 1834},
}};

} // namespace

CEngineSearchParamsPPage::CEngineSearchParamsPPage(EngineSearchParams& engineSearch,
                                                   PlayingParams& playing, ChessParams& chess)
    : OptionsPage(kTemplate), engineSearch(engineSearch), playing(playing), chess(chess) {
    SetHelpContext(kHelpContext);
    SetTitle(GetUiMessageText(kAssistanceText, true));
}

plat::BOOL CEngineSearchParamsPPage::OnInitDialog() {
    OptionsPage::OnInitDialog();
    SetUiCaptions(kEngineCaptions);
    SetChecked(kEngineLine, engineSearch.HistPieceMv);
    SetChecked(kCoach, playing.Tutor);
    SetChecked(kSpy, chess.Spy);
    SetChecked(kThreatenedSquares, chess.ThreatenedSqs);
    return 1;
}

plat::BOOL CEngineSearchParamsPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The other three boxes fall through to the base class. Their values still reach the settings,
    // because Store reads all four boxes whether or not a bit is set.
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == kEngineLine) {
        MarkChanged(kChangeBit);
        return 1;
    }
    return OptionsPage::OnCommand(wParam, lParam);
}

void CEngineSearchParamsPPage::Store() {
    // A page whose window was never made has nothing of the user's to store.
    if (!m_hWnd)
        return;
    engineSearch.HistPieceMv = IsChecked(kEngineLine);
    playing.Tutor = IsChecked(kCoach);
    chess.Spy = IsChecked(kSpy);
    chess.ThreatenedSqs = IsChecked(kThreatenedSquares);
}

bool CEngineSearchParamsPPage::Apply() {
    Store();
    // Storing comes first, so a receiver of the event finds the new values in the settings.
    // Without an event bus nothing is sent, yet the bits are still cleared.
    if (GetChangeBits() != 0) {
        AppEvent event(kEngineEvent);
        if (GetAppEventBus())
            BroadcastAppEvent(event);
        ClearChangeBits();
    }
    return true;
}

void CEngineSearchParamsPPage::StoreOnOk() {
    Store();
}
