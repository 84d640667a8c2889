#pragma once
// The base of the dialogs that show a game's medals as a row of medal tiles above their
// controls, and the window that draws the row.
#include "app/dialogs/rzdialog.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>

// A child window that draws a medal word as a row of medal tiles over its whole area.
class MedalsWindow : public Window {
public:
    // A child of the dialog's window, showing no medal.
    explicit MedalsWindow(Window* parent);
    // Draws the medal word as tiles (nothing for an empty word) on the window's background.
    void Paint(const CRectangle& area) override;
    void SetMedals(std::uint16_t medals) { medals_ = medals; }
    std::uint16_t GetMedals() const { return medals_; }

private:
    std::uint16_t medals_ = 0;
};

class CMedalsBaseDialog : public RZDialog {
public:
    // The size of the medal row in pixels.
    static constexpr int kRowWidth = 160;
    static constexpr int kRowHeight = 50;

    // The dialog of the description over the parent (may be null for a page).
    CMedalsBaseDialog(plat::CWnd* parent, unsigned templateId);
    ~CMedalsBaseDialog() override;

    // The subclass's current medal word.
    virtual std::uint16_t GetMedals() const = 0;
    // Creates the medal row centred horizontally at y (pixels) and shows the current word;
    // called by subclasses from their initialisation.
    void ShowMedals(int y);
    // Shows the current word in the row again (nothing before ShowMedals).
    void UpdateMedals();
    // The x of a row centred in a dialog of the width (both edges counted).
    static int RowX(int dialogWidth) { return (dialogWidth - kRowWidth) / 2; }
    MedalsWindow* GetMedalsWindow() const { return medalsWindow.get(); }

private:
    std::unique_ptr<MedalsWindow> medalsWindow;
};
