// Plays the functions of written replay pages in jsdom and reports, one JSON object on
// standard output, what they did: "list" loads the list page of two games (animated and
// refreshed), "frames" the frame version's board frame and first game page.
// Usage: node replaypagedriver.js <folder> list|frames
"use strict";
const fs = require("fs");
const path = require("path");
const { JSDOM, VirtualConsole } = require("jsdom");

const [folder, mode] = process.argv.slice(2);
const read = (name) => fs.readFileSync(path.join(folder, name), "latin1");
// Navigation, which jsdom does not implement, is only reported; nothing else may fail.
const quiet = new VirtualConsole();
quiet.on("jsdomError", (error) => {
  if (!/navigation/.test(error.message))
    process.stdout.write("error: " + error.message + "\n");
});
const load = (name) => {
  const dom = new JSDOM(read(name), { url: "file://" + path.join(folder, name),
                                      runScripts: "outside-only", virtualConsole: quiet });
  // Timers are recorded, not run.
  dom.window.timers = [];
  dom.window.setTimeout = (code, ms) => dom.window.timers.push(code + "@" + ms);
  return dom.window;
};
// The page's own inline scripts, in order.
const inlineScripts = (window) =>
  Array.from(window.document.getElementsByTagName("script"))
    .filter((script) => !script.getAttribute("src"))
    .map((script) => script.textContent);
const result = {};

if (mode === "list") {
  const window = load("Games.htm");
  const js = (code) => window.eval(code);
  const timer = () => window.timers[window.timers.length - 1];
  for (const file of ["gamesj0.js", "gamesj0c.js"])
    js(read(file));
  js("nSeconds = 300;");
  js("InitGames();");
  result.initGamesAtEnd = [js("nMoves[0]"), js("nMoves[1]")];
  result.initGamesShows = window.document.getElementById("igames0").innerHTML;
  // At the end the animation starts again; the next call plays one move.
  js("MoveForwardAnim();");
  result.animationRestarts = js("nMoves[0]");
  result.animationTimer = timer();
  js("MoveForwardAnim();");
  result.animationSteps = js("nMoves[0]");
  const clock = window.document.createElement("div");
  clock.id = "MSUhr";
  window.document.body.appendChild(clock);
  js("Countdown();");
  result.countdown = clock.innerHTML;
  result.countdownTimer = timer();
  js("b0 = GoStart(m0, n0, 0, b0, 'gamesg0.htm');");
  result.goStart = js("nMoves[0]");
  js("MF_50();");
  result.fiveForward = js("nMoves[0]");
  js("MB_50();");
  result.fiveBack = js("nMoves[0]");
  result.secondBoard = js("SyncPicture(-1, 'gamesg1.htm')");
  result.gameAnchors = [js("CountAnchorLinks(0)"), js("CountAnchorLinks(1)"),
                        js("CountAnchorLinks(2)")];
} else {
  const parent = { loaded: 0, frames: [] };
  const left = load("gamesb.htm");
  const right = load("gamesg0.htm");
  parent.frames = [left, right];
  for (const window of [left, right])
    Object.defineProperty(window, "parent", { value: parent, configurable: true });
  for (const file of ["gamesj0.js", "gamesj0c.js"])
    left.eval(read(file));
  const rightScripts = inlineScripts(right);
  for (const code of inlineScripts(left))
    left.eval(code);
  // The game page loads: its data, then its start; the reload after the first start runs the
  // start again.
  for (const code of rightScripts)
    right.eval(code);
  result.startShowsGame = left.eval("nMoves[0]");
  right.eval(rightScripts[rightScripts.length - 1]);
  const js = (code) => left.eval(code);
  js("GoEnd0();");
  result.goEnd0 = js("nMoves[0]");
  js("GoStart0();");
  result.goStart0 = js("nMoves[0]");
  js("MF_50();");
  result.mf50 = js("nMoves[0]");
  js("MB_50();");
  result.mb50 = js("nMoves[0]");
  js("MF0(false);");
  result.mf0 = js("nMoves[0]");
  // At the variation's branch the step with the variation check opens the variation window,
  // whose variation link shows the move in the board frame.
  const opened = [];
  left.open = () => {
    const child = new JSDOM("<html><body></body></html>").window;
    opened.push(child);
    return child;
  };
  js("GoStart0(); for (var i = 0; i < 4; i++) MF0(false); MF0(true);");
  result.frameVariationWindow = opened.length === 1 && js("nMoves[0]") === 4 &&
    opened[0].document.body.innerHTML.indexOf("erzeuger.g0(1,1)") >= 0;
  js("GoStart0(); MF0(false);");
  // Without the game's first move in the notation frame the wrappers do nothing.
  const zero = right.document.anchors[0];
  zero.removeAttribute("name");
  js("MF0(false); MF_50(); GoEnd0();");
  result.withoutNotationNothingMoves = js("nMoves[0]");
  zero.setAttribute("name", "zeroAnchor");
  js("LoadNextPage(1, true);");
  result.nextPageIndex = js("index");
  const links = left.document.getElementsByTagName("a");
  result.nextPageLinkRed = links[1].style.color === "red" && parent.loaded === 1;
  js("Fen2Position(0, '8/8/8/8/8/8/8/K6k', gifPath);");
  const images = left.document.images;
  const names = Array.from({ length: 64 }, (_, i) => images[i].src.split("/").pop());
  const empty = names.filter((name) => name.length === 5).length;
  result.fenBoard = names[56] + "," + names[63] + ",empty " + empty;
}
process.stdout.write(JSON.stringify(result) + "\n");
