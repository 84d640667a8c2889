#pragma once
// The search mask dialog: a tabbed dialog over a game search mask with a page per group of
// criteria (game data, positions, annotations, medals when the database stores them, time
// control) and a row
// of check boxes below the tabs that switch each group on or off, plus one that searches inside
// variations too. The pages edit a working copy; OK clears it, lets every page write its criteria
// and copies it into the caller's mask, so criteria no page shows are dropped. Cancel leaves the
// caller's mask as it was.
#include "app/db/search/gamesearchmask.h"
#include "app/dialogs/rztabbeddialog.h"
#include "app/dialogs/rztabdiactrl.h"
#include "framework/base/sstring.h"

#include <array>
#include <memory>
#include <vector>

class CAnnoMaskDialog;
class CGameDataDialog;
class CPositionDialog;
class CSearchMedalsDialog;
class CTimeControlDialog;

class CSearchMask : public RZTabbedDialog {
public:
    static constexpr unsigned kTemplate = 310;
    static constexpr int kTabs = 1052, kResetAll = 1062;
    // The group check boxes.
    static constexpr int kCheckAnnotations = 1284, kCheckGameData = 1282, kCheckManoeuvre = 1195,
                         kCheckMaterial = 1196, kCheckMedals = 1283, kCheckPosition = 1194,
                         kCheckIncludeLines = 1285, kCheckTimeControl = 1197;
    static constexpr std::array<int, 8> kChecks = {
        kCheckAnnotations, kCheckGameData, kCheckManoeuvre,    kCheckMaterial,
        kCheckMedals,      kCheckPosition, kCheckIncludeLines, kCheckTimeControl};

    // The dialog over the parent on a copy of the caller's mask (borrowed), captioned with the
    // title; medals is set when the database stores medals (it enables the annotation kinds
    // only such a database answers).
    CSearchMask(plat::CWnd* parent, GameSearchMask& mask, const SString& title, bool medals);
    ~CSearchMask() override;

    // Texts, the pages as tabs, the first page whose group is on shown, the check boxes set.
    plat::BOOL OnInitDialog() override;
    // The group check boxes (checking one shows its page) and Reset all.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The tab control's selection changes show the selected page.
    plat::BOOL OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result) override;
    // Collects the pages into the working mask, copies it to the caller's and ends with OK.
    void OnOK() override;

    // A page tells whether its group (the group's check box) is in use.
    void SetGroupOn(int check, bool on);
    // The check value of the group's box.
    bool IsGroupOn(int check) const;
    // The mask the pages edit.
    const GameSearchMask& GetWorkingMask() const { return working; }
    CGameDataDialog& GetGameDataPage() const { return *gameData; }
    CAnnoMaskDialog& GetAnnotationsPage() const { return *annotations; }
    CTimeControlDialog& GetTimeControlPage() const { return *timeControl; }
    CPositionDialog& GetPositionPage() const { return *positionPage; }
    // The medals page; null when the database stores no medals.
    CSearchMedalsDialog* GetMedalsPage() const { return medalsPage.get(); }

private:
    std::uint32_t& CheckValue(int check);
    // The pages in the order of their tabs.
    std::vector<plat::CDialog*> Pages() const;
    // The page of a group's check box; null for a box without page.
    plat::CDialog* PageOfCheck(int check) const;
    void RefreshChecks();
    void ReadChecks();
    void ResetAll();
    void ShowFirstActivePage();

    GameSearchMask& callerMask;
    GameSearchMask working;
    SString title;
    bool medals;
    std::array<std::uint32_t, kChecks.size()> checkValues{};
    RZTabDiaCtrl tabs;
    std::unique_ptr<CGameDataDialog> gameData;
    std::unique_ptr<CPositionDialog> positionPage;
    std::unique_ptr<CAnnoMaskDialog> annotations;
    std::unique_ptr<CSearchMedalsDialog> medalsPage;
    std::unique_ptr<CTimeControlDialog> timeControl;
};

// Runs the search mask dialog over the active frame on the mask; true when it ended with OK.
bool RunSearchMaskDialog(GameSearchMask& mask, int medals, const SString& title);
// Makes the search dialogs answer the database layers' questions: the search mask and the
// search booster question, the key kinds to classify and the choices of a database file and a
// key file.
void InstallSearchDialogs();
