/*
 * Keeps one pointer for each settings set and hands it back on request. Nothing is created, copied
 * or deleted here: a Bind function stores the caller's pointer as it is, and a second call
 * replaces the first. The owner therefore has to bind null before it deletes a set, or the
 * matching getter would go on returning a dangling pointer. The sets are independent, so binding
 * one leaves the others alone.
 */
#include "app/settings/settingssets.h"

namespace {

// The bound sets; set and read on the user-interface thread only.
ChessParams* g_boundChessSettings = nullptr;
FrameParams* g_boundFrameSettings = nullptr;
LayoutParams* g_boundLayoutSettings = nullptr;
AnalysisParams* g_boundAnalysisSettings = nullptr;
BlunderCheckParams* g_boundBlunderCheckSettings = nullptr;
CorrAnalParams* g_boundCorrAnalSettings = nullptr;

} // namespace

ChessParams* GetChessSettings() {
    return g_boundChessSettings;
}

void BindChessSettings(ChessParams* set) {
    g_boundChessSettings = set;
}

FrameParams* GetFrameSettings() {
    return g_boundFrameSettings;
}

void BindFrameSettings(FrameParams* set) {
    g_boundFrameSettings = set;
}

LayoutParams* GetLayoutSettings() {
    return g_boundLayoutSettings;
}

void BindLayoutSettings(LayoutParams* set) {
    g_boundLayoutSettings = set;
}

AnalysisParams* GetAnalysisSettings() {
    return g_boundAnalysisSettings;
}

void BindAnalysisSettings(AnalysisParams* set) {
    g_boundAnalysisSettings = set;
}

BlunderCheckParams* GetBlunderCheckSettings() {
    return g_boundBlunderCheckSettings;
}

void BindBlunderCheckSettings(BlunderCheckParams* set) {
    g_boundBlunderCheckSettings = set;
}

CorrAnalParams* GetCorrAnalSettings() {
    return g_boundCorrAnalSettings;
}

void BindCorrAnalSettings(CorrAnalParams* set) {
    g_boundCorrAnalSettings = set;
}
