#pragma once
// The charts of a member's games in one category by opponent strength, in 50-point bands:
// CEloDistributionDialog, the games against each band, and CEloPerformanceDialog, the
// performance against each band with more than 3 games and a caption of the wins, draws,
// losses and the mean opponent rating.
#include "app/dialogs/rzframedialog.h"
#include "app/onlinewin/ratings/elobandschartwin.h"
#include "app/onlinewin/ratings/opponentbands.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class RatingHistory;
class Window;

class CEloBandsDialog : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 864;
    static constexpr int kCaption = 1124;

    ~CEloBandsDialog() override;
    plat::BOOL OnInitDialog() override;

    const OpponentBands& GetBands() const { return bands; }
    EloBandsChartWin* GetChart() const;
    // The caption line's text.
    virtual SString CaptionText() const = 0;

protected:
    CEloBandsDialog(plat::CWnd* parent, const SString& name, const RatingHistory& history,
                    std::uint32_t flags, EloBandsChartWin::Kind kind);

    const RatingHistory& history;
    std::uint32_t flags;

private:
    SString name;
    EloBandsChartWin::Kind kind;
    OpponentBands bands;
    std::unique_ptr<Window> chart;
};

class CEloDistributionDialog : public CEloBandsDialog {
public:
    CEloDistributionDialog(plat::CWnd* parent, const SString& name, const RatingHistory& history,
                           std::uint32_t flags);
    SString CaptionText() const override;
};

class CEloPerformanceDialog : public CEloBandsDialog {
public:
    CEloPerformanceDialog(plat::CWnd* parent, const SString& name, const RatingHistory& history,
                          std::uint32_t flags);
    SString CaptionText() const override;
};

// Run the dialogs modally over the current frame; true.
bool ShowEloDistribution(const SString& name, const RatingHistory& history, std::uint32_t flags);
bool ShowEloPerformance(const SString& name, const RatingHistory& history, std::uint32_t flags);
