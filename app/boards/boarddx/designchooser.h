#pragma once
// DesignChooser: one run of the 3D board options dialog. The dialog is the tree-of-pages
// options dialog over a page tree built in code: four group pages holding one page per
// installed 3-D design (with its pieces, board, effects and physics sub-pages, as the design
// offers them) and the general 3D page with the system, adapter and capability reports. The
// controls are bound to the scenery set and the designs' records. When the dialog ends, and at
// every Apply or Defaults, a design change is broadcast: 32 when the design or a value the
// scene is built from changed, else 0x8000.
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DeviceCaps;
class RZAutoDialogItem;

namespace plat {
class CImageList;
}

class DesignChooser : public LinkHdl {
public:
    // The dialog's title (the root page).
    static constexpr std::int32_t kTitleMessage = 2461;
    // The group pages of the design kinds 0 to 3, and the general page.
    static constexpr std::int32_t kClassicGroup = 3258;
    static constexpr std::int32_t kModernGroup = 3259;
    static constexpr std::int32_t kSymbolGroup = 3260;
    static constexpr std::int32_t kCharacterGroup = 3257;
    static constexpr std::int32_t kGeneralPage = 3201;
    // The bitmaps of the page tree's icons, in their order: index 0 is the icon of every page
    // that sets none, 1 to 4 those of the group pages, 5 that of the general page.
    static constexpr unsigned kIconBitmaps[] = {288, 25105, 25109, 25107, 25106, 25110};
    static constexpr int kIconSize = 16;
    // The size of the reports' fixed-pitch font.
    static constexpr int kMemoFontSize = 10;
    // The design change flags.
    static constexpr std::int32_t kRebuildFlag = 32;
    static constexpr std::int32_t kSettingsFlag = 0x8000;

    // A run over the scenery set (not owned), with the device's capabilities when a 3-D
    // board shows (may be null) and the adapter's name.
    explicit DesignChooser(D3SceneryParams& scenery, const DeviceCaps* caps = nullptr);
    ~DesignChooser();

    // Runs the dialog modally; true when it was left with OK.
    bool Run();

    // ---- Snapshot ----
    void TakeSnapshot();
    // Whether the design or a value the 3-D scene is built from changed since the snapshot.
    bool NeedsReload() const;
    // The flags of the change to broadcast now.
    std::int32_t ChangeFlags() const { return NeedsReload() ? kRebuildFlag : kSettingsFlag; }

    // ---- Icons and fonts ----
    // The page tree's image list: the icon bitmaps with magenta drawn transparent; a bitmap
    // that cannot be loaded is left out.
    void BuildIcons();
    // Adds one bitmap of the program's resources; false when it cannot be loaded.
    bool AddIcon(unsigned bitmapId);
    const plat::CImageList* GetIcons() const { return icons.get(); }
    // The reports' font: the frame settings' fixed-pitch face ("Courier") at size 10.
    const Font& GetMemoFont() const { return memoFont; }

    // ---- Page tree ----
    // The root page (title 2461) with everything below it.
    std::unique_ptr<RZAutoDialogItem> BuildRoot();
    RZAutoDialogItem* BuildPages(RZAutoDialogItem* root);
    // The page title of a design key: its display name without mnemonic marks.
    static SString DesignTitle(const std::string& key);
    // Whether the design's pieces come in "low" and "high" beside "standard".
    static bool HasQualityLevels(const MaterialParams& design);
    // The design of the path of titles from the top-level page down (the second title); the
    // current design stays when it names none.
    void ChooseDesignOfPath(const std::vector<SString>& path);

    // ---- Callbacks ----
    long OnApply(void* = nullptr);
    // Resets the design of the page (not the current one) and applies.
    long OnDefaults(const std::string& key);
    long CopyInfoToClipboard(void* = nullptr);
    // The report text: system, adapter and capability lines, each ended by CR LF.
    SString ReportText() const;

    const std::vector<SString>& GetSystemLines() const { return systemLines; }
    const std::vector<SString>& GetAdapterLines() const { return adapterLines; }
    const std::vector<SString>& GetCapabilityLines() const { return capabilityLines; }

    // The disabled options of the shadow choice: the third (the shadow map) without shader
    // level 2 on the device.
    std::int32_t ShadowOptionMask() const;

private:
    struct Snapshot {
        SString design;
        std::int32_t multiSample = 0;
        std::int32_t piecesResolution = 0, boardResolution = 0, roomResolution = 0;
        std::int32_t showShadow = 0, squareSize = 0;
        bool calculateInThread = false, mirror = false, mirrorTable = false, physics = false;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Current() const;
    void FillReports();
    void BuildGeneralPage(RZAutoDialogItem& page);
    void BuildReportPages(RZAutoDialogItem& page);
    std::unique_ptr<RZAutoDialogItem> BuildDesignPage(const std::string& key,
                                                      MaterialParams& design);
    void Broadcast(std::int32_t flags);

    class DefaultsButton;

    D3SceneryParams& scenery;
    const DeviceCaps* caps;
    Snapshot snapshot;
    std::vector<SString> systemLines;
    std::vector<SString> adapterLines;
    std::vector<SString> capabilityLines;
    std::int32_t memoLines[3] = {0, 0, 0};
    Font memoFont;
    std::unique_ptr<plat::CImageList> icons;
    std::vector<std::unique_ptr<DefaultsButton>> defaultsButtons;
};

// Runs the 3D board options over the scenery set; true when left with OK.
bool RunDesignChooser(D3SceneryParams& scenery);
