#include "app/playwindow/autoplaydialogs/montecarlovariables.h"

#include "app/autoplay/physicalprocessors.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"

#include <algorithm>
#include <memory>

namespace {

const SString kDepthName("V_DEPTH");
const SString kParallelName("V_PARALLEL");
const SString kTreeSizeName("V_TREESIZE");

// The page's labels, kept here: the catalogs hold no texts of their own for them.
constexpr const char* kDepthLabel = "Search depth (plies)";
constexpr const char* kParallelLabel = "Games at once";
constexpr const char* kTreeSizeLabel = "Start-line tree";

} // namespace

MonteCarloVariables::MonteCarloVariables(MonteCarloSettings& settings, int processors)
    : VariableHierarchy(SString("Monte Carlo"), kTitleText), settings(settings),
      parallelShown(processors > 1) {
    auto depth = std::make_unique<IntVariable>(kDepthName, std::clamp(settings.depth, 1, 99), 0,
                                               Range(1, 99));
    depth->text = SString(kDepthLabel);
    Add(std::move(depth));
    if (parallelShown) {
        auto parallel = std::make_unique<IntVariable>(
            kParallelName, std::clamp(settings.parallel, 1, processors), 0, Range(1, processors));
        parallel->text = SString(kParallelLabel);
        Add(std::move(parallel));
    }
    // The three sizes sit in a titled group of their own, where the radios have the page's
    // whole width for their texts.
    GroupBoxItem* group =
        Add(std::make_unique<GroupBoxItem>(kTreeSizeName, SString(kTreeSizeLabel)));
    group->AddItem(Add(std::make_unique<StringChoiceVariable>(
        kTreeSizeName, std::vector<SString>{SString("Small"), SString("Medium"), SString("Large")},
        std::clamp(settings.treeSize, 0, 2), SString(kTreeSizeLabel), StringChoiceVariable::Radio,
        false)));
}

void MonteCarloVariables::OnOK() {
    settings.depth = GetInt(kDepthName);
    settings.parallel = parallelShown ? GetInt(kParallelName) : 1;
    MonteCarlo::ApplyTreeSize(settings, GetInt(kTreeSizeName));
}

bool RunMonteCarloDialog(MonteCarloSettings& settings) {
    // "Games at once" offers the physical cores: games on two hardware threads of one core
    // play hardly faster than on one.
    const int processors = PhysicalProcessors::GetCount();
    MonteCarloVariables variables(settings, processors);
    return variables.RunDialog();
}
