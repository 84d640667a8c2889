#pragma once
// CTablebaseOptions: the options page of the endgame tablebases in "Tarvesk.ini": up to four
// folders and the cache size, either for the program's own tablebases (group "Tablebase GUI",
// with the switch whether the program loads them at all) or for the engines' (group
// "Tablebase"). It stores on Apply, on OK and whenever the page is left.
#include "app/engines/tablebasesettings.h"
#include "app/optionssheet/optionspage.h"

#include <array>
#include <functional>

class ChessParams;

class CTablebaseOptions : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 5027;
    static constexpr std::array<int, 4> kFolderLabels = {1976, 1979, 1982, 1989};
    static constexpr std::array<int, 4> kFolders = {1978, 1980, 1983, 1990};
    static constexpr std::array<int, 4> kBrowse = {1977, 1981, 1984, 1991};
    static constexpr int kCacheLabel = 1985;
    static constexpr int kCache = 1986;
    static constexpr int kCacheSpin = 1987;
    static constexpr int kLoadTablebases = 5340;

    // Asks for a folder with the title, starting at the folder given; true with the folder
    // changed to the one chosen.
    using FolderChooser = std::function<bool(const SString& title, SString& folder)>;

    // The page of the target over the ini file and the program's chess settings (which hold
    // "LoadTablebases"; not owned, outlive the page).
    CTablebaseOptions(TablebaseSettings::Target target, const SString& iniFile, ChessParams& chess);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    // Leaving the page stores it; a cache size outside 1 to 1024 keeps the user on it.
    plat::BOOL OnKillActive() override;
    // Stores the folders, the cache and (program page) the load switch; false when the cache
    // size is refused.
    bool Apply() override;
    void StoreOnOk() override;

    // What the browse buttons ask with; the platform's folder dialog by default.
    FolderChooser chooseFolder;

private:
    void Browse(std::size_t field);
    bool Store();

    TablebaseSettings::Target target;
    SString iniFile;
    ChessParams& chess;
    TablebaseSettings settings;
    int cacheMB = TablebaseSettings::kMinCacheMB;
};
