#pragma once
// CAdvancedRobotPlayingModeDia: the engine robot's limits: the only user it plays, the most
// games against one opponent (0 ... 100, 0 no limit) and the engines it does not play against,
// kept in lower case, each once.
#include "app/dialogs/rzframedialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

namespace playingmode {

class CAdvancedRobotPlayingModeDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 5277;
    static constexpr int kPlayUser = 2481;
    static constexpr int kPlayUserLabel = 2479;
    static constexpr int kMaxGames = 1003;
    static constexpr int kMaxGamesLabel = 2482;
    static constexpr int kMaxGamesSpin = 2487;
    static constexpr int kEngine = 2483;
    static constexpr int kEngineLabel = 2480;
    static constexpr int kAdd = 2484;
    static constexpr int kRemove = 2485;
    static constexpr int kEngines = 2486;
    static constexpr std::int32_t kMostGames = 100;

    explicit CAdvancedRobotPlayingModeDia(plat::CWnd* parent);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    void OnOK() override;

    std::vector<SString> engines;
    std::int32_t maxGames = 0;
    SString playUser;

private:
    void OnAdd();
    void OnRemove();
    void UpdateRemove();
    std::vector<SString> ListedEngines() const;

    int maxGamesField = 0;
    std::string playUserField;
};

} // namespace playingmode
