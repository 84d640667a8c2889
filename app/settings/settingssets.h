#pragma once
// The program's global settings sets as the rest of the program reaches them: the application
// binds each set while it exists. Each answers null before start-up made the set, after
// shut-down deleted it, and in tests that bind none; readers then fall back to plain
// behaviour (no window colours, gradients or high-quality text; the default faces and colours).
class AnalysisParams;
class BlunderCheckParams;
class CorrAnalParams;
class ChessParams;
class FrameParams;
class LayoutParams;

// The chess settings (group "ChessGeneral"), or null.
ChessParams* GetChessSettings();
// Binds the chess settings (null unbinds them); the caller keeps ownership.
void BindChessSettings(ChessParams* set);

// The frame and user settings (group "General"), or null.
FrameParams* GetFrameSettings();
// Binds the frame settings (null unbinds them); the caller keeps ownership.
void BindFrameSettings(FrameParams* set);

// The window-design settings, or null.
LayoutParams* GetLayoutSettings();
// Binds the window-design settings (null unbinds them); the caller keeps ownership.
void BindLayoutSettings(LayoutParams* set);

// The settings of the automatic game analysis (group "Analysis"), or null.
AnalysisParams* GetAnalysisSettings();
// Binds the analysis settings (null unbinds them); the caller keeps ownership.
void BindAnalysisSettings(AnalysisParams* set);
// The settings of the blunder check (group "Blundercheck"), or null.
BlunderCheckParams* GetBlunderCheckSettings();
// Binds the blunder-check settings (null unbinds them); the caller keeps ownership.
void BindBlunderCheckSettings(BlunderCheckParams* set);
// The settings of the deep correspondence analysis (group "CorrAnalysis"), or null.
CorrAnalParams* GetCorrAnalSettings();
// Binds the correspondence-analysis settings (null unbinds them); the caller keeps ownership.
void BindCorrAnalSettings(CorrAnalParams* set);
