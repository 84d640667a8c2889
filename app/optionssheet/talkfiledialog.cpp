/*
 * Lets the user pick the phrase file of the talking opponent, by browsing or by inserting a disc,
 * and writes the choice into the general settings. Both ways end in SetTalkFile, which sets the
 * path at once and restarts the voice if the file exists. A timer started in OnInitDialog drives
 * CheckNewMedia, which compares the mounted media with the list from the last look. The silence
 * box is turned into the talk switch only in OnOK. RunTalkFileDialog decides whether the dialog is
 * needed at all and supplies the callbacks for the voice.
 */
#include "app/optionssheet/talkfiledialog.h"

#include "app/core/files/opticalmedium.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/filedialog.h"
#include "app/play/quarn/chatter.h"
#include "app/settings/appparams.h"
#include "app/shell/quarnapp.h"
#include "platform/controls/buttoncontrol.h"

#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kHelpText = 0;
constexpr std::int32_t kCloseText = 2;
constexpr std::int32_t kFindPhraseFileText = 335;
constexpr std::int32_t kKeepOpponentSilentText = 336;
constexpr std::int32_t kBrowseTalkFileText = 337;
constexpr std::int32_t kTestVoiceText = 971;

constexpr const char* kTalkFileName = "talk.cht";
// The timer that looks for newly mounted media.
constexpr plat::UINT_PTR kMediaTimer = 1;
// The situation the voice test speaks, and how its recording plays (at once, over others).
constexpr int kTalkTestSituation = 0;
constexpr int kTalkTestFlags = 3;

} // namespace

CTalkCDDialog::CTalkCDDialog(plat::CWnd* parent, AppParams& app, Voice voice)
    : RZDialog(kTemplate, parent), app(app), voice(std::move(voice)) {}

plat::BOOL CTalkCDDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(kText, GetMessageText(kFindPhraseFileText).GetStr());
    SetDlgItemText(kSilence, GetMessageText(kKeepOpponentSilentText).GetStr());
    SetDlgItemText(kFind,
                   (GetMessageText(kBrowseTalkFileText) + "  (" + kTalkFileName + ")").GetStr());
    SetDlgItemText(kTest, GetMessageText(kTestVoiceText).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kCloseText).GetStr());
    SetDlgItemText(kHelpButton, GetUiMessageText(kHelpText).GetStr());
    EnableTest();
    plat::SetWindowText(m_hWnd, app.TalkPath.GetFull().GetStr());
    // The box says "silent" while the setting says "talk", so the value is inverted here and
    // inverted back in OnOK.
    plat::SendMessage(GetDlgItem(kSilence), plat::BM_SETCHECK,
                      app.Talk ? plat::BST_UNCHECKED : plat::BST_CHECKED, 0);
    // Taken before the timer starts, so a disc that is already in the drive does not count as
    // newly inserted.
    knownMedia = ListOpticalMedia();
    plat::SetTimer(m_hWnd, kMediaTimer, kMediaPollPeriod, nullptr);
    return 1;
}

void CTalkCDDialog::EnableTest() {
    // An empty path counts as no file without asking the file system.
    const bool exists = app.TalkPath.GetFull().Len() != 0 && app.TalkPath.Exists();
    plat::EnableWindow(GetDlgItem(kTest), exists ? 1 : 0);
}

void CTalkCDDialog::SetTalkFile(const DirEntry& path) {
    app.TalkPath = path;
    plat::SendMessage(GetDlgItem(kSilence), plat::BM_SETCHECK, plat::BST_UNCHECKED, 0);
    EnableTest();
    if (path.Exists() && voice.restart)
        voice.restart(path);
}

void CTalkCDDialog::FindFile() {
    // With no path stored yet, the file dialog starts with the plain name "talk.cht".
    const SString start =
        app.TalkPath.GetFull().Len() != 0 ? app.TalkPath.GetFull() : SString(kTalkFileName);
    FileDialog dialog(GetDialogHost().ActiveFrame(), FileDialog::OpenFile);
    dialog.SetFileName(start);
    dialog.SetDefaultExtension("cht");
    dialog.AddFilter(SString("Talk files (*.CHT)"), SString("*.CHT"));
    dialog.AddFilter(SString("All files  (*.*)"), SString("*.*"));
    if (dialog.DoModal())
        SetTalkFile(DirEntry(dialog.GetFileName()));
    plat::BringWindowToTop(m_hWnd);
}

bool CTalkCDDialog::CheckNewMedia() {
    const std::vector<SString> media = ListOpticalMedia();
    // Every medium that arrived since the last look, in the order of the mount table.
    for (SString root = VolumeRootFromDeviceChange(knownMedia, media); root.Len() != 0;
         root = VolumeRootFromDeviceChange(knownMedia, media)) {
        // Marking the medium as known makes the next call move on to the next arrival; without it
        // the loop would get the same root again.
        knownMedia.push_back(root);
        const DirEntry file(root + kTalkFileName);
        if (file.Exists()) {
            knownMedia = media;
            SetTalkFile(file);
            EndDialog(plat::IDOK);
            return true;
        }
    }
    // Replacing the whole list also drops media that have gone, so a disc taken out and inserted
    // again counts as new.
    knownMedia = media;
    return false;
}

void CTalkCDDialog::OnOK() {
    app.Talk =
        plat::SendMessage(GetDlgItem(kSilence), plat::BM_GETCHECK, 0, 0) != plat::BST_CHECKED;
    RZDialog::OnOK();
}

plat::BOOL CTalkCDDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        switch (CommandId(wParam)) {
        case kFind:
            FindFile();
            return 1;
        case kTest:
            if (voice.test)
                voice.test();
            return 1;
        default:
            break;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

plat::LRESULT CTalkCDDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                        plat::LPARAM lParam) {
    if (message == plat::WM_TIMER && wParam == kMediaTimer) {
        CheckNewMedia();
        return 0;
    }
    // The timer belongs to this window and is stopped while the handle is still valid.
    if (message == plat::WM_DESTROY)
        plat::KillTimer(m_hWnd, kMediaTimer);
    return RZDialog::WindowProc(message, wParam, lParam);
}

int RunTalkFileDialog(plat::CWnd* parent, bool forced, AppParams& app,
                      const CTalkCDDialog::Voice& voice) {
    if (!app.Talk && !forced)
        return 0;
    // An empty path and a path to a file that is gone both count as missing.
    const bool missing = app.TalkPath.GetFull().Len() == 0 || !app.TalkPath.Exists();
    if (!forced && !missing)
        return 0;
    CTalkCDDialog dialog(parent, app, voice);
    return static_cast<int>(dialog.DoModal());
}

int RunTalkFileDialog(plat::CWnd* parent, bool forced) {
    QuarnApp* quarnApp = GetQuarnApp();
    AppParams* app = quarnApp ? quarnApp->GetAppParams() : nullptr;
    if (!app)
        return 0;
    CTalkCDDialog::Voice voice;
    voice.restart = [quarnApp](const DirEntry& file) { quarnApp->RestartChatter(file); };
    voice.test = [quarnApp] {
        // The chatter is looked up at each press and not captured, because a restart in the same
        // dialog may have put another in its place. With no chatter the test does nothing.
        if (Chatter* chatter = quarnApp->GetChatter()) {
            chatter->SelectSituation(kTalkTestSituation);
            chatter->PlayPendingSound(kTalkTestFlags);
        }
    };
    return RunTalkFileDialog(parent, forced, *app, voice);
}
