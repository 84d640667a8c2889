#pragma once
// DisplayResultVariables: the results page of a server tactics run: the tasks, solved and
// failed ones, the server's two values and the rate of the run, each a bold row, as the
// server counted them; its button closes the page.
#include "app/dialogs/options/variablehierarchy.h"
#include "app/online/tactics/tacticresults.h"

class TacticGameSession;

class DisplayResultVariables : public VariableHierarchy {
public:
    static constexpr std::int32_t kTitleText = 3556;

    explicit DisplayResultVariables(const TacticResults& results);

    // A bold row of the label and the value.
    void AddRow(const SString& label, const SString& value);
    // The page's look: one page without a tree.
    void SetOptions();
    // The rows' values as shown, in order (for the window's readers and the tests).
    const std::vector<SString>& GetValues() const { return values_; }

    long OnResultsButton(void*);

private:
    std::vector<SString> values_;
};

// Runs the results page once the message loop takes its next turn, and closes the run's
// window when the page closes: what runs show their server's results with.
void InstallTacticResultsPage();
