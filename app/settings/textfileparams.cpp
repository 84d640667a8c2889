/*
 * Holds the text-export settings between the settings file and the writers. A new set is first
 * filled by SetDefaults, then Load replaces the values whose keys are stored and Save writes the
 * whole set back. The default export file depends on the chess settings bound at the moment of the
 * reset, so those should be bound before a set is built. Two getters copy parts of the set into
 * the records the writers take; later changes to the set do not reach a record already handed out.
 */
#include "app/settings/textfileparams.h"

#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"

// Building a set runs the full reset, so it leaves a "reset" trace and may create the export
// folder on disk.
TextFileParams::TextFileParams() {
    SetDefaults();
}

void TextFileParams::SetDefaults() {
    Trace("reset", "TextFileParams");
    FormatStatus = TextFormatRtf;
    MaxMove = 300;
    RTFStatus = 431;
    TextStatus = 4;
    MaxWidth = 75;
    HTMLStatus = 5;
    PGNStatus = 0;
    DiaFontType = 0;
    DiaFontHeight = 20;
    DiaFont = "DiagramTTArdenix";
    NotaFontHeight = 10;
    NotaFont = "Ardenix Figurine";
    // Looked up anew on each reset: a set built before the chess settings are bound keeps the bare
    // file name until a later reset or a Load that finds "FileName".
    const ChessParams* chess = GetChessSettings();
    if (!chess) {
        FileName = DirEntry("game.htm");
        return;
    }
    // Works on a copy, since += would otherwise alter the chess settings' own NonGameRoot.
    DirEntry folder = chess->NonGameRoot;
    folder += DirEntry("Textfile/");
    if (!folder.Exists())
        folder.MakeDir();
    // With a NonGameRoot of "/home/ann/Ardenix/" the result is
    // "/home/ann/Ardenix/Textfile/game.htm".
    FileName = folder;
    FileName.ChangeName("game.htm");
}

void TextFileParams::Load(const DirEntry& path) {
    Trace("load", "TextFileParams");
    RZConfig config(path);
    // Without the group in the binary file the reads come from the older text file, if any.
    config.OpenGroup(GetGroup());
    config.ReadInt("FormatStatus", FormatStatus);
    config.ReadInt("MaxMove", MaxMove);
    config.ReadInt("RTFStatus", RTFStatus);
    config.ReadInt("TextStatus", TextStatus);
    config.ReadInt("MaxWidth", MaxWidth);
    config.ReadInt("HTMLStatus", HTMLStatus);
    config.ReadInt("PGNStatus", PGNStatus);
    config.ReadInt("DiaFontType", DiaFontType);
    config.ReadInt("DiaFontHeight", DiaFontHeight);
    config.ReadString("DiaFont", DiaFont);
    config.ReadInt("NotaFontHeight", NotaFontHeight);
    config.ReadString("NotaFont", NotaFont);
    config.ReadDirEntry("FileName", FileName);
}

void TextFileParams::Save(const DirEntry& path) {
    Trace("save", "TextFileParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteInt("FormatStatus", FormatStatus);
    config.WriteInt("MaxMove", MaxMove);
    config.WriteInt("RTFStatus", RTFStatus);
    config.WriteInt("TextStatus", TextStatus);
    config.WriteInt("MaxWidth", MaxWidth);
    config.WriteInt("HTMLStatus", HTMLStatus);
    config.WriteInt("PGNStatus", PGNStatus);
    config.WriteInt("DiaFontType", DiaFontType);
    config.WriteInt("DiaFontHeight", DiaFontHeight);
    config.WriteString("DiaFont", DiaFont);
    config.WriteInt("NotaFontHeight", NotaFontHeight);
    config.WriteString("NotaFont", NotaFont);
    config.WriteDirEntry("FileName", FileName);
}

TextWriterOptions TextFileParams::GetWriterOptions() const {
    TextWriterOptions options;
    options.maxMove = MaxMove;
    // The names cross here: the record's options field takes FormatStatus, while TextStatus goes
    // into layout. The casts only turn the signed stored words into unsigned flag words, with the
    // bits unchanged.
    options.options = static_cast<std::uint32_t>(FormatStatus);
    options.layout = static_cast<std::uint32_t>(TextStatus);
    options.lineWidth = MaxWidth;
    options.rtfStatus = static_cast<std::uint32_t>(RTFStatus);
    options.htmlStatus = static_cast<std::uint32_t>(HTMLStatus);
    options.notaFont = NotaFont;
    options.notaFontHeight = NotaFontHeight;
    options.diaFont = DiaFont;
    options.diaFontHeight = DiaFontHeight;
    options.diaFontType = DiaFontType;
    return options;
}

DiagramTextSettings TextFileParams::GetDiagramTextSettings() const {
    DiagramTextSettings settings;
    settings.fontKind = DiaFontType;
    // The same word goes to the writers as rtfStatus, so a changed bit in RTFStatus affects both
    // records.
    settings.frameFlags = RTFStatus;
    return settings;
}
