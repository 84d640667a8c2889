#pragma once
// EvaluationProfile: the pane of the product play window that draws the course of the game: a
// bar per ply with the engine's evaluation, a line per side with the search depth reached and
// one with the thinking time used, a scale gauge, move numbers and a marker of the current move.
// The chart is drawn into an off-screen device when the model's redraw timer expires (or the
// pane is resized) and copied to the window when it paints. A click goes to the clicked ply;
// the pane commands toggle the bars, time lines, depth lines and zoom, or close the pane.
#include "app/play/quarn/evaluationprofilemodel.h"
#include "app/toolkit/panes/ingridwindow.h"
#include "framework/base/link.h"

#include <cstdint>
#include <functional>
#include <memory>

class VirtualDevice;
namespace GameDocument {
class MiniGameKernel;
class PlayGameKernel;
} // namespace GameDocument

class EvaluationProfile : public InGridWindow {
public:
    // The pane commands of its context menu.
    enum Command : int { kBars = 1, kTimeLines = 2, kDepthLines = 3, kZoom = 4, kClose = 5 };
    // The pane's title.
    static constexpr int kTitleMessage = 50099;

    // The pane of the kernel (not owned; it outlives the pane) on the parent.
    EvaluationProfile(Window* parent, GameDocument::PlayGameKernel& kernel);
    ~EvaluationProfile() override;

    EvaluationProfileModel& GetModel() { return model; }
    // Draws the chart into the off-screen device at the client size now.
    void Redraw();
    // Runs a pane command; every command redraws.
    void ExecutePaneCommand(int command);
    // Called with the pane by the close command.
    Link closeLink;

    void ArrangeClient() override {}
    void PaintClient() override;
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;

private:
    void DrawColumns();
    void DrawFrame();
    // The time a move at the ply took by the kernel's clock, in hundredths.
    std::int32_t TimeAt(int ply);

    GameDocument::PlayGameKernel& kernel;
    EvaluationProfileModel model;
    // The off-screen drawing, made like the window on the first redraw.
    std::unique_ptr<VirtualDevice> device;
};
