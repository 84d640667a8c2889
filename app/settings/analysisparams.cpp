/*
 * Keeps the options of the automatic game analysis and moves them between memory and one group of
 * a settings file. The constructor and SetDefaults both go through AssignDefaults, while Load and
 * Save pass the same fourteen keys through an RZConfig. Load overwrites only what it finds in the
 * file, so the values a set held before, normally the defaults, show through for the rest.
 */
#include "app/settings/analysisparams.h"

#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"

namespace {

// Reads a Short key into an unsigned field; a missing key keeps the field.
void ReadUnsignedShort(const RZConfig& config, const char* key, std::uint16_t& field) {
    std::int16_t value = 0;
    if (config.ReadShort(key, value))
        field = static_cast<std::uint16_t>(value);
}

// The file format has only a signed short, so values above 32767 go out negative and come back
// through the opposite cast: 40000 is written as -25536 and ReadUnsignedShort turns that into
// 40000 again.
void WriteUnsignedShort(RZConfig& config, const char* key, std::uint16_t field) {
    config.WriteShort(key, static_cast<std::int16_t>(field));
}

} // namespace

AnalysisParams::AnalysisParams() {
    AssignDefaults();
}

SString AnalysisParams::DefaultReferencePath() {
    // The path is worked out from the game root at the moment of the call. ReferencePath keeps it
    // as plain text, so a later change of the game root does not move it.
    const ChessParams* chess = GetChessSettings();
    DirEntry path = chess ? chess->GetGameRoot() : DirEntry(DirEntryRelative);
    path += DirEntry(SString("Bases/Database.rzh"));
    return path.GetFull();
}

// DepthMode and LastMove have no key, so they keep their current values across a load.
void AnalysisParams::Load(const DirEntry& path) {
    Trace("load", "AnalysisParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadBool("Verbose", Verbose);
    config.ReadBool("Graphical", Graphical);
    config.ReadBool("Training", Training);
    config.ReadBool("Reference", Reference);
    config.ReadBool("IncludeLines", IncludeLines);
    config.ReadBool("Replace", Replace);
    config.ReadBool("DeleteAnno", DeleteAnno);
    config.ReadBool("TotalTime", TotalTime);
    ReadUnsignedShort(config, "Sides", Sides);
    ReadUnsignedShort(config, "TotalMin", TotalMin);
    ReadUnsignedShort(config, "PlyDepth", PlyDepth);
    ReadUnsignedShort(config, "VarDepth", VarDepth);
    ReadUnsignedShort(config, "Threshold", Threshold);
    config.ReadString("ReferencePath", ReferencePath);
}

void AnalysisParams::Save(const DirEntry& path) {
    Trace("save", "AnalysisParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteBool("Verbose", Verbose);
    config.WriteBool("Graphical", Graphical);
    config.WriteBool("Training", Training);
    config.WriteBool("Reference", Reference);
    config.WriteBool("IncludeLines", IncludeLines);
    config.WriteBool("Replace", Replace);
    config.WriteBool("DeleteAnno", DeleteAnno);
    config.WriteBool("TotalTime", TotalTime);
    WriteUnsignedShort(config, "Sides", Sides);
    WriteUnsignedShort(config, "TotalMin", TotalMin);
    WriteUnsignedShort(config, "PlyDepth", PlyDepth);
    WriteUnsignedShort(config, "VarDepth", VarDepth);
    WriteUnsignedShort(config, "Threshold", Threshold);
    config.WriteString("ReferencePath", ReferencePath);
}

void AnalysisParams::SetDefaults() {
    Trace("reset", "AnalysisParams");
    AssignDefaults();
}

// Shared by the constructor and SetDefaults, so that building a set makes no "reset" trace call.
void AnalysisParams::AssignDefaults() {
    ReferencePath = DefaultReferencePath();
    Sides = 2;
    Verbose = true;
    Graphical = true;
    Training = false;
    Reference = false;
    IncludeLines = false;
    Replace = false;
    DeleteAnno = true;
    TotalTime = false;
    DepthMode = 2;
    TotalMin = 10;
    PlyDepth = 30;
    VarDepth = 3;
    Threshold = 30;
    LastMove = 999;
}
