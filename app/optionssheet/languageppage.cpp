/*
 * The two language lists show names, while the settings hold language codes; the member codes
 * links them, with a list position serving as its index. Opening the page selects the stored
 * choices, and OnCommand marks the page changed on a new selection. Apply and OK both lead to
 * Store, but only when a change bit is set. Store also sets the transliteration tables and, if the
 * program language differs from the current one, has the catalogs reloaded.
 */
#include "app/optionssheet/languageppage.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/catalogfile.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "framework/base/charset.h"
#include "platform/controls/comboboxcontrol.h"

#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kLanguagesText = 2919;

constexpr std::array<OptionsPage::Caption, 9> kLanguageCaptions = {{
    {1659, 2918},
    {1196, 82},
    {1197, 2920},
    {5406, 9},
    {5407, 3199},
    {5408, 3200},
    {5409, 3198},
    {1091, 735},
    {1689, 736},
}};

} // namespace

CLanguagePPage::CLanguagePPage(FrameParams& frame, ChessParams& chess, Languages languages)
    : OptionsPage(kTemplate), frame(frame), chess(chess), languages(std::move(languages)) {
    SetHelpContext(kHelpContext);
    SetTitle(GetUiMessageText(kLanguagesText, true));
}

plat::BOOL CLanguagePPage::OnInitDialog() {
    OptionsPage::OnInitDialog();
    SetCaptions(kLanguageCaptions);
    transliteration = languages.transcription ? languages.transcription->GetLanguage() : 0;
    // Values other than 1 and 2 are shown as no transliteration: a 5 from the tables becomes 0,
    // the first button.
    if (transliteration != 1 && transliteration != 2)
        transliteration = 0;
    displayMode = chess.LangChoice[2];
    std::vector<SString> names;
    GetAvailableLanguages(names, codes);
    // Names are added in the order of codes, so list position n stands for codes[n]. A list that
    // sorted its entries would break this. The first entry is selected beforehand and stays
    // selected when the stored code is not among the available languages.
    for (int list : {kProgramLanguage, kSecondLanguage}) {
        for (const SString& name : names)
            plat::SendMessage(GetDlgItem(list), plat::CB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(name.GetStr()));
        plat::SendMessage(GetDlgItem(list), plat::CB_SETCURSEL, 0, 0);
    }
    // Selecting by message sends no CBN_SELCHANGE, so restoring the stored choices does not mark
    // the page as changed.
    for (std::size_t position = 0; position < codes.size(); ++position) {
        if (codes[position] == chess.LangChoice[0])
            plat::SendMessage(GetDlgItem(kProgramLanguage), plat::CB_SETCURSEL, position, 0);
        if (codes[position] == chess.LangChoice[1])
            plat::SendMessage(GetDlgItem(kSecondLanguage), plat::CB_SETCURSEL, position, 0);
    }
    CheckIndex(kDisplayModes, displayMode);
    CheckIndex(kTransliterations, transliteration);
    return 1;
}

int CLanguagePPage::CodeAt(int list) const {
    const auto position =
        static_cast<int>(plat::SendMessage(GetDlgItem(list), plat::CB_GETCURSEL, 0, 0));
    // A list without a selection answers -1, which must not become an index. Store takes a
    // negative result as no choice and keeps the old setting.
    return position >= 0 && position < static_cast<int>(codes.size())
               ? codes[static_cast<std::size_t>(position)]
               : -1;
}

void CLanguagePPage::Store() {
    transliteration = CheckedIndex(kTransliterations);
    displayMode = CheckedIndex(kDisplayModes);
    if (TranscriptData* tables = languages.transcription)
        tables->SetToLanguage(transliteration);
    // A group without a checked button keeps its setting.
    if (displayMode >= 0)
        chess.LangChoice[2] = displayMode;
    const int first = CodeAt(kProgramLanguage);
    const int second = CodeAt(kSecondLanguage);
    if (first >= 0)
        chess.LangChoice[0] = first;
    if (second >= 0)
        chess.LangChoice[1] = second;
    // Reloading is needed only for a different program language. Going from code 0 to 1 sets
    // frame.language to 1 and reloads; since the change bit stays set, a later Apply stores again,
    // but finds 1 equal to 1 and stops here.
    if (first < 0 || first == frame.language)
        return;
    // The new language is in place before the reload callback runs. The hourglass is optional:
    // without a feedback manager the catalogs are still reloaded.
    frame.language = first;
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback)
        feedback->ShowHourGlass(true);
    if (languages.reloadCatalogs)
        languages.reloadCatalogs();
    if (feedback)
        feedback->ShowHourGlass(false);
}

bool CLanguagePPage::Apply() {
    // An unchanged page writes nothing, so a first entry shown merely as a fallback does not
    // replace the stored language.
    if (m_hWnd && GetChangeBits() != 0)
        Store();
    return true;
}

void CLanguagePPage::StoreOnOk() {
    Apply();
}

plat::BOOL CLanguagePPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::CBN_SELCHANGE && (id == kProgramLanguage || id == kSecondLanguage)) {
        MarkChanged(kChangeBit);
        return 1;
    }
    if (code != plat::BN_CLICKED)
        return OptionsPage::OnCommand(wParam, lParam);
    // Automatic radio buttons clear the page's other group: each group shows its choice.
    const std::array<RadioGroup, 2> groups = {
        {{kDisplayModes, &displayMode}, {kTransliterations, &transliteration}}};
    if (!SelectRadio(groups, id))
        return OptionsPage::OnCommand(wParam, lParam);
    // A new transliteration alone is a change of the page too: otherwise it would be lost.
    MarkChanged(kChangeBit);
    return 1;
}
