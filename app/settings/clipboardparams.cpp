#include "app/settings/clipboardparams.h"

#include "app/settings/rzconfig.h"

void ClipboardParams::SetDefaults() {
    Trace("reset", "ClipboardParams");
    *this = ClipboardParams();
}

void ClipboardParams::Load(const DirEntry& path) {
    Trace("load", "ClipboardParams");
    RZConfig config(path);
    // Without the group in the binary file the reads come from the older text file, if any.
    config.OpenGroup(GetGroup());
    config.ReadInt("GameType", GameType);
    config.ReadInt("PgnType", PgnType);
    config.ReadInt("PosType", PosType);
    config.ReadBool("WithHTML", WithHTML);
}

void ClipboardParams::Save(const DirEntry& path) {
    Trace("save", "ClipboardParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteInt("GameType", GameType);
    config.WriteInt("PgnType", PgnType);
    config.WriteInt("PosType", PosType);
    config.WriteBool("WithHTML", WithHTML);
}
