#include "app/dialogs/chooseforeignbookfile.h"

#include "app/dialogs/filedialog.h"

#include <array>

namespace {

// The foreign book families offered, in this order; the first one's extension is the default.
struct ForeignBookFamily {
    const char* label;
    const char* patterns;
};

constexpr std::array<ForeignBookFamily, 5> kForeignBookFamilies{{
    {"Polyglot book", "*.bin"},
    {"Arena book", "*.abk"},
    {"Scid book", "*.sbk;*.stc"},
    {"Opening lines in PGN", "*.pgn"},
    {"Opening positions in EPD", "*.epd"},
}};

} // namespace

bool ChooseForeignBookFile(plat::HWND parent, SString& result) {
    try {
        FileDialog chooser(parent, FileDialog::OpenFile);
        SString all;
        for (const ForeignBookFamily& family : kForeignBookFamilies) {
            if (all.Len() != 0)
                all += ";";
            all += family.patterns;
        }
        chooser.SetDefaultExtension(SString("bin"));
        chooser.SetFileName(all);
        chooser.AddFilter(SString("All"), all);
        for (const ForeignBookFamily& family : kForeignBookFamilies)
            chooser.AddFilter(SString(family.label), SString(family.patterns));
        if (!chooser.DoModal())
            return false;
        result = chooser.GetFileName();
        return true;
    } catch (...) {
        return false;
    }
}
