#pragma once
// CTrainingOptionsDia: the options page that names the two databases of the training, the
// opening repertoire and the endgame positions. A database chosen with a Browse button is taken
// only when it qualifies for its training; a path typed in is checked the same way on Apply, and
// a refused one is not stored.
#include "app/optionssheet/optionspage.h"
#include "app/optionssheet/trainingdatabasecheck.h"
#include "framework/base/direntry.h"

#include <functional>
#include <string>

class TrainingParams;

class CTrainingOptionsDia : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 5266;
    static constexpr int kHelpContext = 549;
    static constexpr int kOpenings = 2450;
    static constexpr int kBrowseOpenings = 2448;
    static constexpr int kEndgames = 2453;
    static constexpr int kBrowseEndgames = 2451;
    // The errors of a refused database.
    static constexpr std::int32_t kNoRepertoireMessage = 50257;
    static constexpr std::int32_t kNoEndgamesMessage = 50258;

    // Lets the user choose a database and checks it for the kind of training: sets the chosen
    // database's main file and answers whether it qualifies; false with an empty path when
    // nothing was chosen.
    using ChooseDatabase = std::function<bool(TrainingKind kind, DirEntry& chosen)>;
    // Whether the database at the path qualifies for the kind of training.
    using CheckDatabase = std::function<bool(TrainingKind kind, const DirEntry& path)>;

    // The page over the training settings (not owned), which outlive it.
    CTrainingOptionsDia(TrainingParams& training, ChooseDatabase choose);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stores the two paths the edits show.
    bool Apply() override;
    void StoreOnOk() override;
    // Replaces the check of typed paths (the program's: CheckTrainingDatabase).
    void SetPathCheck(CheckDatabase check) { checkPath = std::move(check); }

private:
    void Browse(TrainingKind kind);
    void ShowRefusal(TrainingKind kind);
    // The edit's path when it is the stored one or qualifies; otherwise the refusal is shown,
    // the edit shows the stored path again and the stored path is answered.
    DirEntry CheckedPath(TrainingKind kind, const DirEntry& stored);

    TrainingParams& training;
    ChooseDatabase choose;
    CheckDatabase checkPath;
};

// Lets the user choose a database in the program's selection dialog, opens it, checks it for
// the kind of training and releases it: the choice of the running program.
bool ChooseTrainingDatabase(TrainingKind kind, DirEntry& chosen);
// Opens the database at the path, checks it for the kind of training and releases it; false
// when it does not open.
bool CheckTrainingDatabase(TrainingKind kind, const DirEntry& path);
