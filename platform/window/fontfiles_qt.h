#pragma once
// The font system's families as the layer's text drawing asks for them (fontfiles.h).
#include <QString>

namespace plat {

// Whether the font system has the family. Qt resolves a name through fontconfig on every such
// question, and the windows ask for the same few families each time a text is measured or
// drawn (a game list's repaint asks hundreds of times), so each answer is kept; registering
// the program's fonts forgets them. Any thread may ask.
bool HasFontFamily(const QString& family);

} // namespace plat
