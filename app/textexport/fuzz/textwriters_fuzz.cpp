// The text writers on any game: the first two bytes choose the settings (layout, outline
// labels, line width, diagram kinds, plain RTF, or values far out of range), the rest is read as
// PGN text, and every game found is written as plain text, RTF, HTML, replay HTML and live-game
// XML. Comments with markup, control and high bytes, long comments and deep variations must end in
// documents, never in a stray read or write.
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"
#include "app/textexport/filetxt.h"
#include "app/textexport/htmlandjsfiletxt.h"
#include "app/textexport/htmlfiletxt.h"
#include "app/textexport/rtffiletxt.h"
#include "app/textexport/xmlfiletxt.h"

#include <cstdint>
#include <string>

namespace {

RtfCreationTime FixedTime() {
    return {2026, 1, 2, 3, 4};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    TextWriterOptions options;
    options.layout = data[0] & 0x0F;
    options.options = (data[0] & 0x10) != 0 ? TextOptionOutline : 1;
    options.lineWidth = 10 + data[1];
    options.maxMove = (data[0] & 0x20) != 0 ? data[1] : 300;
    options.rtfStatus = (data[0] & 0x40) != 0 ? 0x3FF : 431;
    options.htmlStatus = data[1] & 0x7F;
    if ((data[0] & 0x80) != 0) {
        // Values of a damaged settings file: widths and move limits far outside their ranges,
        // every bit of the status words set.
        options.lineWidth = static_cast<std::int8_t>(data[1]) * 1000000;
        options.maxMove = static_cast<std::int8_t>(data[1]) * 100000;
        options.options = options.layout = options.rtfStatus = options.htmlStatus = 0xFFFFFFFFu;
    }
    FilePgn file;
    file.OpenText(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        file.ReadGame(n, game);
        FileTxt plain(options);
        plain.WriteGameDocument(game);
        RtfFileTxt rtf(options, &FixedTime);
        rtf.WriteGameDocument(game);
        HTMLFileTxt html(options);
        html.WriteGameDocument(game);
        HTMLandJSFileTxt replay(options);
        replay.WriteGameDocument(game);
        XMLFileTxt live(options);
        live.SetClocks(1302050, -15900);
        live.WriteGameDocument(game);
        FileTxt rendered(options);
        rendered.RenderGameText(game);
    }
    return 0;
}
