#pragma once
// PlayQuarnGameWinView: the product play window as its kernel's QuarnGameView: the level is kept
// in the main settings file, and the coach's hints wait for the kernel's threat search on its
// engine.
#include "app/play/quarn/quarngameview.h"

class PlayQuarnGameKernel;

class PlayQuarnGameWinView final : public QuarnGameView {
public:
    // The kernel owns the view.
    explicit PlayQuarnGameWinView(PlayQuarnGameKernel& kernel) : kernel(kernel) {}

    // A store over the main settings file; none while the program has no such file.
    std::unique_ptr<EngineConfigStore> OpenLevelStore() override;
    std::vector<EvaluatedVariation> SearchHints(ChessEngine64::EngineWrapper& engine, int lines,
                                                int seconds) override;

private:
    PlayQuarnGameKernel& kernel;
};
