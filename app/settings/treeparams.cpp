/*
 * Moves the opening-tree settings between memory and their group in the settings file, and
 * exchanges three of them with the import dialog's option record. It also holds the program-wide
 * pointer through which other code reaches the bound set.
 */
#include "app/settings/treeparams.h"

#include "app/settings/rzconfig.h"

namespace {

// Does not own the set: whoever binds it must unbind it before destroying it, or GetTreeSettings
// returns a dangling pointer.
TreeParams* boundTreeSettings = nullptr;

} // namespace

TreeParams* GetTreeSettings() {
    return boundTreeSettings;
}

void BindTreeSettings(TreeParams* set) {
    boundTreeSettings = set;
}

void TreeParams::Load(const DirEntry& path) {
    Trace("load", "TreeParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadBool("InclVars", InclVars);
    config.ReadBool("EcoLength", EcoLength);
    config.ReadLong("Length", Length);
    config.ReadBool("Stats", Stats);
    config.ReadBool("White", White);
    config.ReadBool("Black", Black);
    config.ReadBool("Wins", Wins);
    config.ReadBool("Player", Player);
    config.ReadString("Name", Name);
    config.ReadBool("UseMarks", UseMarks);
    config.ReadBool("Losses", Losses);
    config.ReadBool("Transpositions", Transpositions);
    config.ReadBool("RetroMoves", RetroMoves);
    config.ReadBool("Elos", Elos);
    config.ReadBool("Next", Next);
    config.ReadBool("WSide", WSide);
    config.ReadBool("BottomWin", BottomWin);
    // Sort is a 16-bit member, so it has the short calls here and in Save, unlike the 32-bit
    // Length and MinMaxDepth.
    config.ReadShort("Sort", Sort);
    config.ReadLong("MinMaxDepth", MinMaxDepth);
}

void TreeParams::Save(const DirEntry& path) {
    Trace("save", "TreeParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteBool("InclVars", InclVars);
    config.WriteBool("EcoLength", EcoLength);
    config.WriteLong("Length", Length);
    config.WriteBool("Stats", Stats);
    config.WriteBool("White", White);
    config.WriteBool("Black", Black);
    config.WriteBool("Wins", Wins);
    config.WriteBool("Player", Player);
    config.WriteString("Name", Name);
    config.WriteBool("UseMarks", UseMarks);
    config.WriteBool("Losses", Losses);
    config.WriteBool("Transpositions", Transpositions);
    config.WriteBool("RetroMoves", RetroMoves);
    config.WriteBool("Elos", Elos);
    config.WriteBool("Next", Next);
    config.WriteBool("WSide", WSide);
    config.WriteBool("BottomWin", BottomWin);
    config.WriteShort("Sort", Sort);
    config.WriteLong("MinMaxDepth", MinMaxDepth);
}

// Assigns a fresh set over this one, which also resets TournamentLines and TournamentChoice, the
// two members that Load and Save leave out. The object stays at its address, so a bound pointer
// remains valid.
void TreeParams::SetDefaults() {
    Trace("reset", "TreeParams");
    *this = TreeParams();
}

void TreeParams::GetTreeOptions(TreeOptions& options) const {
    options.includeVariations = InclVars;
    options.ecoLength = EcoLength;
    options.length = Length;
}

// Touches only these three members; the display settings stay as they are, and nothing reaches the
// file until Save.
void TreeParams::SetTreeOptions(const TreeOptions& options) {
    InclVars = options.includeVariations;
    EcoLength = options.ecoLength;
    Length = options.length;
}
