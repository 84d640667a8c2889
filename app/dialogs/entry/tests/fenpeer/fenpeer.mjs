// Reads FEN lines on standard input and answers each with the FEN chessops writes for the
// position it reads (validated as a legal chess position), or "error" and the reason.
import { createInterface } from 'node:readline';
import { parseFen, makeFen } from 'chessops/fen';
import { Chess } from 'chessops/chess';

const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  const setup = parseFen(line.trim());
  const position = setup.isOk ? Chess.fromSetup(setup.value) : setup;
  console.log(position.isOk ? makeFen(position.value.toSetup()) : `error ${position.error}`);
}
