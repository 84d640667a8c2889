#pragma once
// CAuto232Dia ("Autoplayer"): the title of the series, the names of the outside computer and of
// the engine, the openings database and its first game, whether the outside computer saves each
// game, "This game only" (three states), whether this side opens the link, and the publishing
// settings. The autoplayer changes only on OK.
#include "app/dialogs/rzdialog.h"
#include "app/publishing/publishsettings.h"
#include "framework/base/direntry.h"

class Autoplayer;

class CAuto232Dia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 471;
    static constexpr int kTitle = 1586;
    static constexpr int kOpponent = 1584;
    static constexpr int kEngine = 1589;
    static constexpr int kFirstGameLabel = 1580;
    static constexpr int kFirstGame = 1581;
    static constexpr int kFirstGameSpin = 1582;
    static constexpr int kOppSave = 1047;
    static constexpr int kOneGame = 1578;
    static constexpr int kMaster = 1587;
    static constexpr int kOpeningsDb = 1579;
    static constexpr int kPublishing = 1385;

    CAuto232Dia(plat::CWnd* parent, Autoplayer& player);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // Whether an openings database was chosen in this dialog.
    bool HasDatabase() const { return databaseChosen; }

private:
    void ChooseOpeningsDatabase();
    void EnableFirstGame(bool on);
    // The three-state box: 0 off, 1 on, 2 the third state.
    int OneGameState() const;
    void SetOneGameState(int state);
    bool Checked(int id) const;
    void Check(int id, bool on);

    Autoplayer& player;
    PublishSettings publishing;
    DirEntry database;
    bool databaseChosen = false;
};

// Runs the dialog over the active frame on the autoplayer; true for OK. A chosen openings
// database sets OneGame to 0.
bool RunAutoplayerDialog(Autoplayer& player);
