// Ardenix replay script: plays the move data of a published game on the board images.
function Init(path) {
  var names = new Array("b.gif", "w.gif");
  var letters = "kqnbrp";
  for (var c = 0; c < 2; c++)
    for (var p = 0; p < 6; p++)
      for (var s = 0; s < 2; s++)
        names[names.length] = (c ? "b" : "w") + letters.charAt(p) + (s ? "b" : "w") + ".gif";
  for (var i = 0; i < names.length; i++) {
    var image = new Image();
    image.src = path + names[i];
  }
}

// The move links of the right document, in the order the notation lists them.
function MoveLinks() {
  var all = rightDocument.getElementsByTagName("a");
  var links = new Array();
  for (var i = 0; i < all.length; i++) {
    var href = all[i].getAttribute("href");
    if (href && href.indexOf("javascript:g") == 0)
      links[links.length] = all[i];
  }
  return links;
}

function CountAnchorLinks(n) {
  var anchors = rightDocument.anchors;
  var count = 0;
  for (var i = 0; i < anchors.length && i < n + count; i++)
    if (anchors[i].name && anchors[i].name.indexOf("game") == 0)
      count++;
  return count;
}

function ImageName(image) {
  var name = image.getAttribute("name");
  return name ? name : "";
}

function SyncPicture(base, basename) {
  if (base != -1)
    return base;
  var images = leftDocument.images;
  for (var i = 0; i < images.length; i++) {
    var name = ImageName(images[i]);
    if (name == basename)
      return i;
    if (name != "" && name.substring(0, 3) == basename.substring(0, 3))
      i += 63;
  }
  return -1;
}

function PairsLeft(moves, nm) {
  return nMoves[nm] * 2 < moves[nLevels[nm]].length;
}

function MF_5(moves, names, nm, base, basename) {
  base = SyncPicture(base, basename);
  for (var i = 0; i < 10 && PairsLeft(moves, nm); i++)
    base = MF(moves, names, nm, base, basename, false);
  return base;
}

function MB_5(moves, names, nm, base, basename) {
  base = SyncPicture(base, basename);
  for (var i = 0; i < 10 && (nMoves[nm] > 0 || nLevels[nm] > 0); i++)
    base = MB(moves, names, nm, base, basename);
  return base;
}

function GoStart(moves, names, nm, base, basename) {
  base = SyncPicture(base, basename);
  while (nMoves[nm] > 0 || nLevels[nm] > 0)
    base = MB(moves, names, nm, base, basename);
  return base;
}

function GoEnd(moves, names, nm, base, basename) {
  base = SyncPicture(base, basename);
  while (PairsLeft(moves, nm))
    base = MF(moves, names, nm, base, basename, false);
  return base;
}

function SquareColour(square) {
  return ((Math.floor(square / 8) + square % 8) % 2 == 1) ? "b" : "w";
}

function MF(moves, names, nm, base, basename, bCheckV) {
  base = SyncPicture(base, basename);
  if (base == -1)
    return base;
  var level = nLevels[nm];
  var line = moves[level];
  var n = nMoves[nm];
  if (bCheckV) {
    for (var l = 1; l < moves.length; l++) {
      if (BranchesAt(moves, l, level, n)) {
        if (typeof GenerateVarWindow == "function")
          GenerateVarWindow(moves, names, nm, base, basename);
        return base;
      }
    }
  }
  if (n * 2 >= line.length)
    return base;
  var images = leftDocument.images;
  var from = line[n * 2] & 0x3F;
  var to = line[n * 2 + 1] & 0x3F;
  var fromImage = images[base + from];
  var toImage = images[base + to];
  names[nNameCount[nm]] = fromImage.src;
  names[nNameCount[nm] + 1] = toImage.src;
  var source = fromImage.src;
  var letter = source.charAt(source.length - 6);
  var promotion = line[n * 2] & 0x380;
  if (promotion == 0x80) letter = "q";
  if (promotion == 0x100) letter = "n";
  if (promotion == 0x180) letter = "b";
  if (promotion == 0x200) letter = "r";
  toImage.src = source.substring(0, source.length - 6) + letter + SquareColour(to) + ".gif";
  fromImage.src = SquareColour(from) == "b" ? EmptyBlackPath : EmptyWhitePath;
  nMoves[nm]++;
  nNameCount[nm] += 2;
  if ((n + 1) * 2 < line.length && (line[(n + 1) * 2] & 0x40))
    base = MF(moves, names, nm, base, basename, false);
  return base;
}

function MB(moves, names, nm, base, basename) {
  base = SyncPicture(base, basename);
  if (base == -1)
    return base;
  var line = moves[nLevels[nm]];
  if (nMoves[nm] > 0) {
    nMoves[nm]--;
    nNameCount[nm] -= 2;
    var n = nMoves[nm];
    var images = leftDocument.images;
    images[base + (line[n * 2] & 0x3F)].src = names[nNameCount[nm]];
    images[base + (line[n * 2 + 1] & 0x3F)].src = names[nNameCount[nm] + 1];
    if (line[n * 2] & 0x40)
      return MB(moves, names, nm, base, basename);
  }
  if (nMoves[nm] == 0 && nLevels[nm] > 0) {
    var branch = moves[nLevels[nm]];
    nMoves[nm] = branch.move;
    nLevels[nm] = branch.root;
    var root = moves[branch.root];
    if (root[nMoves[nm] * 2] & 0x40)
      nMoves[nm]--;
  }
  return base;
}

function SquareText(square) {
  return "abcdefgh".charAt(square % 8) + "87654321".charAt(Math.floor(square / 8));
}

function PromotionLetter(from) {
  var promotion = from & 0x380;
  if (promotion == 0) return "";
  return pieces.charAt(promotion / 0x80);
}

// Whether line l branches from the level after n pairs (its move value names the last pair of
// the move it replaces, the castling rook's or the captured pawn's pair when there is one).
function BranchesAt(moves, l, level, n) {
  var line = moves[l];
  if (!line || line.root != level)
    return false;
  var move = line.move;
  if (moves[level][move * 2] & 0x40)
    move--;
  return move == n;
}

function ContinuationsUpTo(line, last) {
  var count = 0;
  for (var i = 0; i <= last && i * 2 < line.length; i++)
    if (line[i * 2] & 0x40)
      count++;
  return count;
}

function GMS2(moves, names, nm, base, nMoveNumber, nLevel, basename) {
  var text = "";
  if (nMoveNumber > 0) {
    var line = moves[nLevel];
    var n = nMoveNumber - 1;
    var number = gmn(moves, nLevel) + nMoveNumber - (1 + ContinuationsUpTo(line, n));
    var images = leftDocument.images;
    var main = (line[n * 2] & 0x40) ? n - 1 : n;
    var moved = images[base + (line[main * 2 + 1] & 0x3F)].src;
    text = (Math.floor(number / 2) + 1) + ". ";
    if (moved.charAt(moved.length - 7) == "b")
      text += "... ";
    if (line[n * 2] & 0x40) {
      var kingTo = line[n * 2 - 1];
      if (kingTo == 62 || kingTo == 6)
        text += "0-0";
      else if (kingTo == 58 || kingTo == 2)
        text += "0-0-0";
      else
        text += SquareText(line[main * 2] & 0x3F) + "x" + SquareText(line[main * 2 + 1] & 0x3F) +
                PromotionLetter(line[main * 2]) + " ep";
    } else {
      var kind = "kqnbrp".indexOf(moved.charAt(moved.length - 6));
      var letter = kind >= 0 ? pieces.charAt(kind) : "";
      if ((line[n * 2] & 0x380) == 0 && letter != " ")
        text += letter;
      var captured = names[nNameCount[nm] - 1];
      var empty = /(^|[\/\\])[wb]\.gif$/.test(captured);
      text += SquareText(line[n * 2] & 0x3F) + (empty ? "-" : "x") +
              SquareText(line[n * 2 + 1] & 0x3F) + PromotionLetter(line[n * 2]);
    }
  }
  var shown = text == "" ? start_pos : pos_after + text;
  var id = "i" + baseName + (bFrames ? "0" : nm);
  var area = leftDocument.getElementById ? leftDocument.getElementById(id) : null;
  if (area)
    area.innerHTML = shown;
  else if (leftDocument.layers && leftDocument.layers[nm])
    leftDocument.layers[nm].document.write("<center>" + (text == "" ? start_pos : pos_after + " " + text) + "</center>");
  return text;
}

function GMS(moves, names, nm, base, basename) {
  var line = moves[nLevels[nm]];
  if (nMoves[nm] < 0 || nMoves[nm] * 2 > line.length)
    return "??";
  if (rightDocument.getElementsByTagName) {
    var links = MoveLinks();
    if (nOld[nm] >= 0 && links[nOld[nm]])
      links[nOld[nm]].style.backgroundColor = BackColor;
    if (nMoves[nm] > 0) {
      nOld[nm] = line.base[nMoves[nm] - 1];
      if (links[nOld[nm]]) {
        links[nOld[nm]].style.backgroundColor = "gray";
        if (bFrames && links[nOld[nm]].scrollIntoView)
          links[nOld[nm]].scrollIntoView({block: "center"});
      }
    } else {
      nOld[nm] = -1;
    }
  }
  return GMS2(moves, names, nm, base, nMoves[nm], nLevels[nm], basename);
}

function gm(moves, names, nm, base, basename, n, m) {
  base = GoStart(moves, names, nm, base, basename);
  base = gm_sub(moves, names, nm, base, basename, n, m);
  GMS(moves, names, nm, base, basename);
  return base;
}

function gmn(moves, m) {
  if (m == 0)
    return 0;
  var root = moves[m].root;
  var move = moves[m].move;
  return gmn(moves, root) + move - ContinuationsUpTo(moves[root], move);
}

function gm_sub(moves, names, nm, base, basename, n, m) {
  if (m > 0) {
    var root = moves[m].root;
    var move = moves[m].move;
    base = gm_sub(moves, names, nm, base, basename, move - ContinuationsUpTo(moves[root], move), root);
    nLevels[nm] = m;
    nMoves[nm] = 0;
  }
  for (var i = 0; i < n; i++)
    base = MF(moves, names, nm, base, basename, false);
  return base;
}
// The variation window: the main continuation and every variation that starts here.
function GenerateVarWindow(moves, names, nm, base, basename) {
  var opened = window.open("", "ArdenixVariations", "width=240,height=160,resizable=yes");
  if (!opened)
    return;
  opened.document.open();
  opened.document.write("<html><head><title>Varianten</title></head><body><div id=\"disp\"></div><layer name=\"NS\"></layer></body></html>");
  opened.document.close();
  opened.erzeuger = window;
  var level = nLevels[nm];
  var played = nMoves[nm];
  var suffix = bFrames ? "0" : nm;
  var html = "<a href=\"javascript:erzeuger.MF" + suffix + "(false);window.close();\">Hauptvariante - Main line</a><br>";
  var current = played - ContinuationsUpTo(moves[level], played - 1);
  for (var j = 1; j < moves.length; j++) {
    if (!BranchesAt(moves, j, level, played))
      continue;
    base = gm(moves, names, nm, base, basename, 1, j);
    var text = GMS2(moves, names, nm, base, nMoves[nm], nLevels[nm], basename);
    base = gm(moves, names, nm, base, basename, current, level);
    html += "<a href=\"javascript:erzeuger.g" + suffix + "(1," + j + ");window.close();\">" + text + "</a><br>";
  }
  var area = opened.document.getElementById ? opened.document.getElementById("disp") : null;
  if (area)
    area.innerHTML = html;
  else if (opened.document.layers)
    opened.document.layers["NS"].document.write(html);
}
// The countdown to the next update of a live page.
function Countdown() {
  nSeconds--;
  var element = document.getElementById ? document.getElementById("MSUhr") : null;
  if (element)
    element.innerHTML = "Next update in " + nSeconds + " seconds";
  else if (document.layers && document.layers["NSUhr"])
    document.layers["NSUhr"].document.write("Next update in " + nSeconds + " seconds");
  window.setTimeout("Countdown()", 1000);
}
// The frame version: the board frame shows the game of the right frame.
function Fen2Position(base, fen, gifPath) {
  var images = leftDocument.images;
  var square = 0;
  for (var i = 0; i < fen.length && square < 64; i++) {
    var c = fen.charAt(i);
    var index = "PNBRQKpnbrqk".indexOf(c);
    if (index >= 0) {
      images[base + square].src = gifPath + (index < 6 ? "w" : "b") + c.toLowerCase() + SquareColour(square) + ".gif";
      square++;
    } else if (c >= "1" && c <= "8") {
      for (var e = 0; e < c - 0 && square < 64; e++, square++)
        images[base + square].src = gifPath + SquareColour(square) + ".gif";
    }
  }
}

function LoadNextPage(n, b) {
  var links = document.getElementsByTagName ? document.getElementsByTagName("a") : new Array();
  currB = GoStart(currM, currN, index, currB, 'basePic');
  if (b && links[index])
    links[index].style.color = links[n] ? links[n].style.color : "";
  index = n;
  parent.loaded = 1;
  parent.frames[1].location.href = baseName + "g" + index + ".htm";
  if (b && links[index])
    links[index].style.color = "red";
}

function Start(mx, nx, bGoEnd, bx) {
  leftWindow.currM = mx;
  if (parent.loaded == 1) {
    leftWindow.currN = nx;
    rightDocument = parent.frames[1].document;
    g0(0, 0);
    parent.loaded = 2;
    parent.frames[1].location.reload();
    if (parent.frames[1].fenNota != "")
      Fen2Position(0, parent.frames[1].fenNota, gifPath);
  } else if (parent.loaded == 2) {
    rightDocument = parent.frames[1].document;
    if (bGoEnd)
      GoEnd0();
  }
}
