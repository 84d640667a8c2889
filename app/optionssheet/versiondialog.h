#pragma once
// CVersionDialog: the options page that chooses the edition the program presents itself as
// and switches the tournament version on or off: the mode for engine tournaments in which an
// operator executes the engine's moves on a real board, with a log file, a PGN file for the
// games, the opponent's name and an operating time subtracted from every increment.
#include "app/optionssheet/optionspage.h"
#include "framework/base/direntry.h"

#include <functional>
#include <memory>
#include <string>

class ShellVersion;
class TournamentParams;

class CVersionDialog : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 592;
    static constexpr int kHelpContext = 527;
    static constexpr int kEditions = 1048;
    static constexpr int kTournament = 1046;
    static constexpr int kLogFile = 1049;
    static constexpr int kPgn = 1047;
    static constexpr int kBrowsePgn = 2223;
    static constexpr int kOpponent = 1584;
    static constexpr int kOperatingTime = 1966;
    static constexpr int kOperatingTimeSpin = 1967;
    // The range of the operating time in seconds.
    static constexpr int kMaxOperatingTime = 99;
    // The change bit of the edition choice.
    static constexpr std::uint32_t kEditionBit = 0x1000;
    // The longest PGN path the PGN box shows.
    static constexpr unsigned kShownPathLength = 100;

    // What the page needs of the program: the current edition, the editions it knows, the
    // replacement of the edition and the user's data folder.
    struct Editions {
        // The number of editions and the name of each by position.
        int count = 0;
        std::function<SString(int)> name;
        // Replaces the current edition by the one at the position.
        std::function<void(int)> replace;
        // The current edition; null when none.
        std::function<ShellVersion*()> current;
        // The folder the default PGN file lies in.
        DirEntry userDataFolder;
    };

    // The page over the tournament settings (not owned), which outlive it.
    CVersionDialog(TournamentParams& tournament, Editions editions);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    // Stores the fields as they stand (the controls are read back afterwards).
    void OnLeavePage() override;
    // Reads the controls (refusing an operating time outside 0 to 99) and stores them; a
    // changed edition is announced as a design change. False when the controls are refused.
    bool Apply() override;
    void StoreOnOk() override;

    // The entry of the list that names the current edition: the last whose name equals the
    // current name, or equals it once the blanks of both are removed; 0 when none does.
    static int FindEdition(const std::vector<SString>& names, const SString& current);

private:
    void Store();
    // Reads the check boxes and enables the tournament controls by them.
    void UpdateEnabling();
    void ShowPgnPath();
    void ChoosePgnFile();
    bool IsTournamentEdition() const;

    TournamentParams& tournament;
    Editions editions;
    int tournamentVersion = 0;
    int operatingTime = 0;
    std::string opponent;
    int logFile = 0;
    int pgn = 0;
    DirEntry pgnFile;
    // The edition position last made the current edition; -1 before any.
    int storedEdition = -1;
};
