#pragma once
// The progress control ("msctls_progress32"): a sunken bar filled from the left in the
// proportion of its position between a lower and an upper bound.
#include "platform/controls/controlwnd.h"

namespace plat {

// The class name of the progress control.
inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";

// Progress styles: a continuous bar (this control never draws blocks) and a bar that fills
// from the bottom up.
constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;

// Progress requests.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;

// The range of PBM_GETRANGE.
struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};

// Registers the progress class; repeated calls do nothing.
void RegisterProgressClass();

// The class library's progress object.
class CProgressCtrl : public CControlWnd {
public:
    // Creates the control; false on failure.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Sets the bounds.
    void SetRange32(int lower, int upper);
    // The bounds.
    void GetRange(int& lower, int& upper) const;
    // Sets the position (clamped to the bounds); the previous one.
    int SetPos(int position);
    // The position.
    int GetPos() const;
    // Sets the step of StepIt; the previous one.
    int SetStep(int step);
    // Advances the position by the step; the previous one.
    int StepIt();
};

} // namespace plat
