/*
 * Builds a small settings model for each question, runs it as a dialog and turns the result into a
 * bool. The range question also reads the chosen ends back from the model by name and writes them
 * through the caller's references. The Ask functions wrap a temporary dialog object around one
 * Run.
 */
#include "app/panes/enginedialogs/bookimportdialogs.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"

#include <algorithm>

BookImportRangeDialog::BookImportRangeDialog(int gameCount, int& first, int& last)
    : gameCount(gameCount), first(first), last(last) {}

bool BookImportRangeDialog::Run() {
    if (gameCount < 1)
        return false;
    model = std::make_unique<VariableHierarchy>(SString(), kTitleText);
    const Range bounds(1, gameCount);
    // std::clamp needs a low bound not above the high one, which the early return for gameCount
    // below 1 ensures. With 50 games, a range of 0 to 80 is preset as 1 to 50.
    const Range preset(std::clamp(first, 1, gameCount), std::clamp(last, 1, gameCount));
    model->Add(std::make_unique<RangeVariable>(SString(kGamesName), preset, kGamesText, bounds));
    model->SetFocusName(SString(kGamesName));
    if (!model->RunDialog())
        return false;
    const Range chosen = model->GetRange(SString(kGamesName));
    first = chosen.Min();
    last = chosen.Max();
    return true;
}

bool LineToBookDialog::Run() {
    model = std::make_unique<VariableHierarchy>(SString(), kTitleText);
    model->Add(std::make_unique<TextItem>(SString(), GetPlainMessageText(kExplanationText), 0));
    return model->RunDialog();
}

bool AskBookImportRange(Database& database, int& first, int& last) {
    return BookImportRangeDialog(database.GetGameCount(), first, last).Run();
}

bool AskLineToBook() {
    return LineToBookDialog().Run();
}
