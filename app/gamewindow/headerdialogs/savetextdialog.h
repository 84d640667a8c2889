#pragma once
// CSaveTextDialog: the header of a text item of a native database: its title in each of the
// six edited languages, the tournament (entered by hand, picked from the database's list of
// tournaments or opened in the tournament editor), the annotator and the round. The item changes
// only on OK; titles of the languages beyond the sixth are never touched.
#include "app/chess/gameheader.h"
#include "app/dialogs/entry/figedithelper.h"
#include "app/dialogs/rzdialog.h"

#include <array>
#include <memory>

class RZBaseTextItem;
class RZFigEdit;
class RzgDatabase;

class CSaveTextDialog : public RZDialog, public FigEditHelper {
public:
    // Control numbers of the description.
    static constexpr int kLanguage = 1290;
    static constexpr int kTitle = 1289;
    static constexpr int kTournament = 1004;
    static constexpr int kChoose = 1283;
    static constexpr int kDetails = 1288;
    static constexpr int kAnnotator = 1003;
    static constexpr int kRoundKnown = 1284;
    static constexpr int kRound = 1286;
    // The languages whose titles the dialog edits: 0 to this less one.
    static constexpr int kEditedLanguages = 6;

    // The dialog over the parent on the item (not owned) of the database (null: none, which
    // leaves the tournament choice without effect).
    CSaveTextDialog(plat::CWnd* parent, RZBaseTextItem& item, RzgDatabase* database);
    ~CSaveTextDialog() override;

    // Captions, the language list at the user's language, the item's title and header.
    plat::BOOL OnInitDialog() override;
    // The language list, the round and title fields, and the choose and details buttons.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Writes the titles and the header into the item, then ends.
    void OnOK() override;

private:
    void ShowLanguage(int shown);
    void ChooseTournament();
    void EditTournamentDetails();
    long OnConfirm(void*);

    RZBaseTextItem& item;
    RzgDatabase* database;
    std::array<SString, kEditedLanguages> titles;
    int language = 0;
    GameHeader working;
    RZFigEdit* titleEdit = nullptr;
    bool initialising = true;
};

// Edits the header of the text item over the frame the user works in; true when the user
// confirmed, and only then is the item changed.
bool EditTextItemHeader(RZBaseTextItem& item, RzgDatabase* database);
