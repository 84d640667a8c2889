// Answers the chess core's tests line by line with what chessops says:
//   "start960 N"  -> the FEN chessops writes for Chess960 start position N (0-959), the back rank
//                    built here by the usual numbering (bishops, queen, then the knights' table)
//   "fen FEN"     -> the FEN chessops writes for the position it reads from the FEN
//   "status FEN"  -> "mate", "stalemate" or "none" for the standard chess position of the FEN
//   "san FEN ; PLAYED ; MOVES" -> the standard algebraic text of each of the MOVES (UCI, blank
//                    separated) in the position after the PLAYED moves (UCI) from the FEN
// A FEN chessops cannot read or a position it rejects answers "error" and the reason.
import { createInterface } from 'node:readline';
import { parseFen, makeFen } from 'chessops/fen';
import { Chess } from 'chessops/chess';
import { makeSan } from 'chessops/san';
import { parseUci } from 'chessops/util';

// Where the two knights stand among the five files left after bishops and queen.
const KNIGHTS = ['NN---', 'N-N--', 'N--N-', 'N---N', '-NN--', '-N-N-', '-N--N', '--NN-', '--N-N', '---NN'];

const backRank = (n) => {
  const rank = Array(8).fill('');
  rank[2 * (n % 4) + 1] = 'B';
  rank[2 * (Math.floor(n / 4) % 4)] = 'B';
  const free = () => rank.flatMap((piece, file) => (piece ? [] : [file]));
  rank[free()[Math.floor(n / 16) % 6]] = 'Q';
  const five = free();
  [...KNIGHTS[Math.floor(n / 96)]].forEach((c, i) => { if (c === 'N') rank[five[i]] = 'N'; });
  const [left, middle, right] = free();
  rank[left] = 'R';
  rank[middle] = 'K';
  rank[right] = 'R';
  return rank.join('');
};

const position = (fen) => {
  const setup = parseFen(fen);
  return setup.isOk ? Chess.fromSetup(setup.value) : setup;
};

const answer = (line) => {
  const [command, ...rest] = line.trim().split(' ');
  const argument = rest.join(' ');
  if (command === 'start960') {
    const rank = backRank(Number(argument));
    const chess = position(`${rank.toLowerCase()}/pppppppp/8/8/8/8/PPPPPPPP/${rank} w KQkq - 0 1`);
    return chess.isOk ? makeFen(chess.value.toSetup()) : `error ${chess.error}`;
  }
  if (command === 'fen') {
    const chess = position(argument);
    return chess.isOk ? makeFen(chess.value.toSetup()) : `error ${chess.error}`;
  }
  if (command === 'status') {
    const chess = position(argument);
    if (!chess.isOk)
      return `error ${chess.error}`;
    return chess.value.isCheckmate() ? 'mate' : chess.value.isStalemate() ? 'stalemate' : 'none';
  }
  if (command === 'san') {
    const [fen, played, moves] = argument.split(';').map((part) => part.trim());
    const chess = position(fen);
    if (!chess.isOk)
      return `error ${chess.error}`;
    const pos = chess.value;
    const words = (text) => text.split(' ').filter((word) => word.length > 0);
    for (const uci of words(played)) {
      const move = parseUci(uci);
      if (!move || !pos.isLegal(move))
        return `error illegal ${uci}`;
      pos.play(move);
    }
    return words(moves).map((uci) => {
      const move = parseUci(uci);
      return move ? makeSan(pos, move) : '?';
    }).join(' ');
  }
  return `error unknown request ${command}`;
};

for await (const line of createInterface({ input: process.stdin }))
  console.log(answer(line));
