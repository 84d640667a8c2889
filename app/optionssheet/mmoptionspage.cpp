/*
 * Carries the sound choices between the settings sets and the page's controls. OnInitDialog fills
 * the controls from the settings, and Store writes them back when Apply or OK asks for it. The
 * music test and the talk file dialog act at once, without waiting for Apply. A change of the 3D
 * sounds is remembered in a flag of its own, and Apply broadcasts it after storing.
 */
#include "app/optionssheet/mmoptionspage.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/online/memberrank.h"
#include "app/optionssheet/talkfiledialog.h"
#include "app/settings/appparams.h"
#include "app/settings/chessparams.h"
#include "app/shell/laterservices.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/standinglobals.h"
#include "platform/controls/comboboxcontrol.h"

#include <algorithm>

namespace {

// Catalog texts.
constexpr std::int32_t kMultimediaText = 577;

constexpr std::array<OptionsPage::Caption, 9> kMultimediaCaptions = {{
    {1704, 879},
    {CMMOptionsPage::kTalk, 876},
    {CMMOptionsPage::kAnnounce, 877},
    {CMMOptionsPage::kSilent, 872},
    {CMMOptionsPage::kBoardSounds, 878},
    {CMMOptionsPage::kSound3D, 2850},
    {CMMOptionsPage::kChatter, 880},
    {CMMOptionsPage::kTalkFile, 417},
    {CMMOptionsPage::kTestMusic, 196},
}};

} // namespace

// The page keeps references to the settings and a copy of the Sound struct, whose board references
// and player pointers still lead to the caller's objects.
CMMOptionsPage::CMMOptionsPage(AppParams& app, ChessParams& chess, Sound sound)
    : OptionsPage(kTemplate), app(app), chess(chess), sound(sound) {
    SetHelpContext(kHelpContext);
    SetTitle(GetUiMessageText(kMultimediaText, true));
}

plat::BOOL CMMOptionsPage::OnInitDialog() {
    OptionsPage::OnInitDialog();
    SetCaptions(kMultimediaCaptions);
    // Talk and ReadNotation are two independent settings behind three radio buttons, so announcing
    // wins when both are set: Talk and ReadNotation true give talk false, announce true, silent
    // false.
    bool talk = app.Talk && !chess.ReadNotation;
    const bool announce = chess.ReadNotation;
    bool silent = !chess.ReadNotation && !app.Talk;
    if (!sound.talkingOpponent) {
        // Without a talking opponent the page offers announcing and silence only.
        for (int id : {kTalkFile, kTalk}) {
            plat::EnableWindow(GetDlgItem(id), 0);
            plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
        }
        talk = false;
        // Silence takes over from talking here: with Talk true and ReadNotation false, the hidden
        // talk button would otherwise leave no visible button checked.
        silent = !announce;
    }
    SetChecked(kTalk, talk);
    SetChecked(kAnnounce, announce);
    SetChecked(kSilent, silent);
    SetChecked(kChatter, app.Chatter);
    SetChecked(kBoardSounds, chess.MoveSound);
    SetChecked(kSound3D, sound.board.sound3D);
    // These two values are kept as loaded, and Store writes them back from the fields.
    speechToText = chess.SpeechToText;
    garrulous = app.Garrulous;
    const plat::HWND list = GetDlgItem(kMusic);
    for (std::int32_t text : kMusicTexts)
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(GetUiMessageText(text).GetStr()));
    // A damaged settings file may hold any number: the list shows one of its entries.
    const int music = std::clamp(app.Music, 0, static_cast<int>(kMusicTexts.size()) - 1);
    // The list index is the setting's value, so the order of kMusicTexts fixes what a stored
    // number means. With seven entries a stored 9 selects 6 and a stored -1 selects 0.
    plat::SendMessage(list, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(music), 0);
    EnableSound3D();
    return 1;
}

// Only the enabled state follows the board sounds; the check mark stays, so Store still saves the
// 3D choice while the box is grey.
void CMMOptionsPage::EnableSound3D() {
    plat::EnableWindow(GetDlgItem(kSound3D), IsChecked(kBoardSounds) ? 1 : 0);
}

void CMMOptionsPage::TestMusic() {
    if (sound.music)
        sound.music->CloseAll();
    const auto chosen =
        static_cast<int>(plat::SendMessage(GetDlgItem(kMusic), plat::CB_GETCURSEL, 0, 0));
    // Only entry 1, the tune of a name, has something to play here; for the other entries the
    // button just closes the background music.
    if (chosen == 1 && sound.tunes)
        sound.tunes->ComposeAndPlay(SString("Test"), MemberRank::kGuest, kTestTuneMode);
}

void CMMOptionsPage::FindTalkFile() {
    RunTalkFileDialog(this, true);
    plat::BringWindowToTop(m_hWnd);
    if (const plat::HWND sheet = plat::GetParent(m_hWnd))
        plat::BringWindowToTop(sheet);
    // The dialog may have switched talking on or off: the radio buttons follow it.
    if (app.Talk != IsChecked(kTalk) && sound.talkingOpponent) {
        SetChecked(kTalk, app.Talk);
        // The order matters: while talking is off this line leaves the announce button as it was,
        // so the next one can still read it. If talking was checked and the dialog turned it off,
        // announce is clear and silent becomes checked.
        SetChecked(kAnnounce, !app.Talk && IsChecked(kAnnounce));
        SetChecked(kSilent, !app.Talk && !IsChecked(kAnnounce));
    }
    EnableApply();
}

void CMMOptionsPage::Store() {
    // A page whose window was never made has nothing of the user's to store.
    if (!m_hWnd)
        return;
    const bool talk = IsChecked(kTalk) && sound.talkingOpponent;
    app.Talk = talk;
    // Talking implies chatter: with the chatter box clear and talking chosen, Chatter is stored as
    // true.
    app.Chatter = IsChecked(kChatter) || talk;
    chess.ReadNotation = IsChecked(kAnnounce);
    chess.MoveSound = IsChecked(kBoardSounds);
    chess.SpeechToText = speechToText;
    sound.board.sound3D = IsChecked(kSound3D);
    sound.serverBoard.sound3D = sound.board.sound3D;
    const auto chosen =
        static_cast<int>(plat::SendMessage(GetDlgItem(kMusic), plat::CB_GETCURSEL, 0, 0));
    app.Music = chosen;
    // Entries 0 and 1 use no background music, so it is closed before the name tune may start. A
    // list without a selection reports -1 and takes this path too.
    if (chosen <= 1 && sound.music)
        sound.music->CloseAll();
    if (sound.tunes) {
        if (chosen == 1)
            sound.tunes->StartPlayback();
        else
            sound.tunes->Stop(true);
    }
    app.Garrulous = garrulous;
}

// Storing comes first, so that receivers of the event find the new values. The flag is separate
// from the page's change bits, which the sheet does not ask this page for; hence OK also has to
// come through here.
bool CMMOptionsPage::Apply() {
    Store();
    if (sound3DChanged) {
        DesignChangeEvent design(static_cast<std::int32_t>(kSound3DBit));
        if (GetAppEventBus())
            BroadcastAppEvent(design);
        sound3DChanged = false;
    }
    return true;
}

void CMMOptionsPage::StoreOnOk() {
    Apply();
}

plat::BOOL CMMOptionsPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return OptionsPage::OnCommand(wParam, lParam);
    switch (CommandId(wParam)) {
    case kTestMusic:
        TestMusic();
        return 1;
    case kTalkFile:
        FindTalkFile();
        return 1;
    case kBoardSounds:
        EnableApply();
        EnableSound3D();
        return 1;
    case kSound3D:
        EnableApply();
        // Any click sets the flag, even a second one that restores the old state.
        sound3DChanged = true;
        return 1;
    default:
        return OptionsPage::OnCommand(wParam, lParam);
    }
}
