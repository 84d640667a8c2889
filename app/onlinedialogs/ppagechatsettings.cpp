/*
 * Carries the chat settings between GameServerParams and a property page shown alone in its sheet.
 * LoadValues fills the controls when the page opens, and StoreValues writes them back, for
 * instance when the sheet receives a click on Apply. ShowChatSettingsSheet ties this to the
 * running program by taking the settings from the ChessApp object.
 */
#include "app/onlinedialogs/ppagechatsettings.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/online/memberrank.h"
#include "app/settings/gameserverparams.h"
#include "app/shell/chessapp.h"
#include "app/sound/speechvoice.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/sound/speech.h"

#include <array>

namespace {

constexpr std::int32_t kChatSheetTitle = 1965;
constexpr std::int32_t kChatPageTitle = 1157;
constexpr plat::DWORD kChatSheetHasHelp = 0x200;
constexpr std::array<std::pair<int, std::int32_t>, 6> kChatTexts = {{
    {PPageChatSettings::kAutoReply, 1968},
    {PPageChatSettings::kGameReply, 1968},
    {PPageChatSettings::kChatToSpeech, 2483},
    {PPageChatSettings::kAwayGroup, 1966},
    {PPageChatSettings::kPlayingGroup, 1967},
    {PPageChatSettings::kRankGroup, 2527},
}};

// The program's voice when it exists, else whether the synthesiser starts.
bool ProgramVoiceUsable() {
    if (SpeechVoice* voice = SpeechVoice::Get())
        return voice->Init();
    return plat::IsSpeechAvailable();
}

} // namespace

// An empty check falls back to ProgramVoiceUsable, so LoadValues can call the member without
// testing it. The initialisers read the parameters, not the members of the same names.
PPageChatSettings::PPageChatSettings(GameServerParams& settings, SpeechCheck speechUsable)
    : RZPropertyPage(kTemplate), settings(settings),
      speechUsable(speechUsable ? std::move(speechUsable) : SpeechCheck(&ProgramVoiceUsable)) {
    SetHelpContext(kHelpTopic);
    SetTitle(GetUiMessageText(kChatPageTitle, true));
}

plat::BOOL PPageChatSettings::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    // Needs the controls, so it comes after the base class has set up the page.
    LoadValues();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kChatSheetTitle).GetStr());
    for (const auto& [id, text] : kChatTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    return 1;
}

void PPageChatSettings::SetCheck(int id, bool on) {
    CheckButton(GetDlgItem(id), on);
}

bool PPageChatSettings::GetCheck(int id) const {
    return IsButtonChecked(GetDlgItem(id));
}

void PPageChatSettings::LoadValues() {
    SetCheck(kAutoReply, settings.GetAutoReply());
    SetDlgItemText(kIdleReply, settings.GetIdleReplyText().GetStr());
    SetCheck(kGameReply, settings.GetGameReply());
    SetDlgItemText(kGameReplyText, settings.GetGameReplyText().GetStr());
    SetDlgItemText(kRankReply, settings.GetRankLimitReply().GetStr());
    SetCheck(kChatToSpeech, settings.GetChatToSpeech());
    SetCheck(kRobotChat, settings.autoRobotChat);
    const plat::HWND ranks = GetDlgItem(kMinRank);
    // Fills the list only while it is empty, so loading again does not double the names. The
    // position of a name serves as its rank, from 0 to kRankCount - 1, both here and in
    // StoreValues; another order would store the wrong limit.
    if (plat::SendMessage(ranks, plat::CB_GETCOUNT, 0, 0) <= 0)
        for (const SString& name : GetRankNameList(0, kRankCount - 1))
            plat::SendMessage(ranks, plat::CB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(name.GetStr()));
    plat::SendMessage(ranks, plat::CB_SETCURSEL, settings.GetChatRankLimit(), 0);
    // Both boxes start hidden, and the speech box returns if speech is usable. A hidden box keeps
    // its check mark, so StoreValues writes the loaded value back unchanged.
    plat::ShowWindow(GetDlgItem(kChatToSpeech), plat::SW_HIDE);
    plat::ShowWindow(GetDlgItem(kRobotChat), plat::SW_HIDE);
    if (speechUsable())
        plat::ShowWindow(GetDlgItem(kChatToSpeech), plat::SW_SHOW);
}

void PPageChatSettings::StoreValues() {
    // A page whose window was never made has nothing of the user's to store.
    if (!m_hWnd)
        return;
    settings.SetAutoReply(GetCheck(kAutoReply));
    settings.SetIdleReplyText(SString(GetDlgItemText(kIdleReply).c_str()));
    settings.SetGameReply(GetCheck(kGameReply));
    settings.SetGameReplyText(SString(GetDlgItemText(kGameReplyText).c_str()));
    const auto rank = plat::SendMessage(GetDlgItem(kMinRank), plat::CB_GETCURSEL, 0, 0);
    // With no line selected the answer is -1, and the former rank limit stays.
    if (rank >= 0)
        settings.SetChatRankLimit(static_cast<std::int32_t>(rank));
    settings.SetRankLimitReply(SString(GetDlgItemText(kRankReply).c_str()));
    settings.SetChatToSpeech(GetCheck(kChatToSpeech));
    settings.autoRobotChat = GetCheck(kRobotChat);
    // Tested after the new value is stored: switching speech off also shuts down an existing voice
    // object.
    if (!settings.GetChatToSpeech())
        if (SpeechVoice* voice = SpeechVoice::Get())
            voice->Shutdown();
}

// The page is a member of the sheet, so the pointer given to AddPage stays valid as long as the
// sheet exists.
ChatSettingsSheet::ChatSettingsSheet(plat::CWnd* parent, GameServerParams& settings,
                                     PPageChatSettings::SpeechCheck speechUsable)
    : RZPropertySheet(parent), page(settings, std::move(speechUsable)) {
    m_psh.dwFlags |= kChatSheetHasHelp;
    m_psh.pszCaption = GetPlainMessageText(kChatSheetTitle).GetStr();
    AddPage(&page);
}

plat::BOOL ChatSettingsSheet::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // Apply stores the values and leaves the sheet open. Returning 1 marks the command as handled,
    // so the base class does not get it.
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == plat::ID_APPLY_NOW) {
        page.StoreValues();
        return 1;
    }
    return RZPropertySheet::OnCommand(wParam, lParam);
}

// False means either that there was no application or settings object, in which case no sheet
// appears, or that the sheet ended without OK. Values stored through Apply remain even then.
bool ShowChatSettingsSheet(plat::CWnd* parent) {
    ChessApp* app = GetChessApp();
    GameServerParams* settings = app ? app->GetGameServerParams() : nullptr;
    if (!settings)
        return false;
    ChatSettingsSheet sheet(parent, *settings);
    return sheet.DoModal() == plat::IDOK;
}
