// Plays a written replay page in jsdom: loads the page with its two script files and reports,
// one JSON object on standard output, what the replay script's functions did.
// Usage: node replaydriver.js <folder> <page> <script stem>
"use strict";
const fs = require("fs");
const path = require("path");
const { JSDOM } = require("jsdom");

const [folder, page, stem] = process.argv.slice(2);
const html = fs.readFileSync(path.join(folder, page), "latin1");
const dom = new JSDOM(html, { url: "file://" + path.join(folder, page), runScripts: "outside-only" });
const window = dom.window;
const opened = [];
window.open = (url, name, features) => {
  const child = new JSDOM("<html><body></body></html>", { runScripts: "outside-only" });
  opened.push({ name, features, window: child.window });
  return child.window;
};
for (const file of [stem + ".js", stem + "c.js"])
  window.eval(fs.readFileSync(path.join(folder, file), "latin1"));

const js = (code) => window.eval(code);
const A = "m0, n0, 0, b0, 'gamesg0.htm'";
// The board as piece names by square (a8 first), "" for an empty square.
const board = () => {
  const images = window.document.images;
  const base = js("SyncPicture(-1, 'gamesg0.htm')");
  const squares = [];
  for (let i = 0; i < 64; i++) {
    const name = images[base + i].src.split("/").pop();
    squares.push(name.length === 7 ? name.substring(0, 2) : "");
  }
  return squares.join(",");
};
const result = {};
const start = board();
js(`b0 = MB(${A});`);
result.backAtStartKeepsBoard = board() === start && js("nMoves[0]") === 0;
for (let i = 0; i < 4; i++)
  js(`b0 = MF(${A}, false);`);
js(`b0 = MF(${A}, true);`);
result.branchOpensWindow = opened.length === 1 && js("nMoves[0]") === 4;
result.windowHasVariation = opened.length === 1 &&
  opened[0].window.document.body.innerHTML.indexOf("3. Ng1-f3") >= 0;
result.windowLeavesBoard = js("nMoves[0]") === 4 && js("nLevels[0]") === 0;
js(`b0 = MF(${A}, false);`);
result.afterEnPassant = js(`GMS(${A})`);
const afterFive = board().split(",");
result.capturedPawnGone = afterFive[29] === "" && afterFive[21] === "wp";
result.pairsAfterFive = js("nMoves[0]");
js(`b0 = MB(${A});`);
result.enPassantTakenBack = board().split(",")[29] === "bp" && js("nMoves[0]") === 4;
js(`b0 = GoEnd(${A});`);
const end = board();
const endMoves = js("nMoves[0]");
js(`b0 = MF(${A}, false);`);
result.forwardAtEndKeepsBoard = board() === end && js("nMoves[0]") === endMoves;
result.lastMove = js(`GMS(${A})`);
js(`b0 = MB(${A});`);
result.castlingTakenBackInOneStep = js("nMoves[0]") === endMoves - 2;
const endBoard = end.split(",");
result.castledSquares = [endBoard[62], endBoard[61], endBoard[2], endBoard[3]].join(",");
result.knightOnH8 = endBoard[7];
js("nMoves[0] = 500;");
result.pastTheLine = js(`GMS(${A})`);
js(`nMoves[0] = ${endMoves - 2};`);
js(`b0 = gm(${A}, 1, 1);`);
result.variationMove = js(`GMS(${A})`);
result.variationLevel = js("nLevels[0]");
// The main line played step by step from the start: each step's text.
js(`b0 = GoStart(${A});`);
const texts = [];
while (js("nMoves[0] * 2 < m0[0].length")) {
  js(`b0 = MF(${A}, false);`);
  texts.push(js(`GMS(${A})`));
}
result.mainLineTexts = texts.join("|");
process.stdout.write(JSON.stringify(result) + "\n");
