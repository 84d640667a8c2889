#pragma once
// The product play kernel's window view answered as a test sets it; unset, the level store is
// none and a hint search finds no line.
#include "app/engines/engineconfigstore.h"
#include "app/play/quarn/quarngameview.h"

#include <functional>

namespace quarntest {

class ScriptedQuarnView final : public QuarnGameView {
public:
    std::unique_ptr<EngineConfigStore> OpenLevelStore() override {
        return openLevelStore ? openLevelStore() : nullptr;
    }
    std::vector<EvaluatedVariation> SearchHints(ChessEngine64::EngineWrapper& engine, int lines,
                                                int seconds) override {
        return searchHints ? searchHints(engine, lines, seconds)
                           : std::vector<EvaluatedVariation>();
    }

    std::function<std::unique_ptr<EngineConfigStore>()> openLevelStore;
    std::function<std::vector<EvaluatedVariation>(ChessEngine64::EngineWrapper&, int, int)>
        searchHints;
};

} // namespace quarntest
