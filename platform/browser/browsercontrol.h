#pragma once
// The platform's web browser control: a browser engine (browserengine.h) made on demand from
// the module that holds it, and the drawing of its page into a window's device context. The
// module (lib/ardenix/libardenixbrowser.so beside the program's folder) is opened when the
// first engine is made, so that a program that shows no web page never loads the browser.
#include "platform/browser/browserengine.h"
#include "platform/window/gdi.h"

#include <memory>
#include <string>

namespace plat {

// True when the browser's module can be opened (it is then opened).
bool IsBrowserAvailable();
// The version of the browser the module holds ("major.minor.build.patch"); empty when the
// module is missing.
std::string GetBrowserVersion();
// A new engine that reports to the events; null when the module is missing or there is no
// application object.
std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserEvents& events);
// Draws the page's frame at (x, y) of the context; nothing for an empty frame.
void DrawBrowserFrame(HDC dc, const BrowserFrame& frame, int x, int y);

} // namespace plat
