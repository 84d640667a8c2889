#pragma once
// MonteCarloVariables ("Monte Carlo"): the settings page of a Monte Carlo run: the search depth
// of every move, the number of games played at once (shown only where more than one processor
// runs) and the size of the start-line tree. On OK the depth and the workers are taken and the
// tree size sets the run's figures (MonteCarlo::ApplyTreeSize).
#include "app/autoplay/montecarlo.h"
#include "app/dialogs/options/variablehierarchy.h"

class MonteCarloVariables : public VariableHierarchy {
public:
    // The title text ("Monte Carlo").
    static constexpr std::int32_t kTitleText = 50318;

    // A page over the settings (changed on OK) for a machine of that many processors.
    MonteCarloVariables(MonteCarloSettings& settings, int processors);

    void OnOK() override;
    bool IsParallelShown() const { return parallelShown; }

private:
    MonteCarloSettings& settings;
    bool parallelShown;
};

// Shows the page over the current frame window; true on OK.
bool RunMonteCarloDialog(MonteCarloSettings& settings);
