#!/usr/bin/env python3
"""Makes the opening classification file resources/Eco.rzcod and the opening names
resources/Messages/English/Openings.strings from the table of opening lines below.

Run by hand from the repository's top folder after changing the table:
    python3 scripts/make-eco.py
The lines are well-known opening sequences with their public ECO codes; each line's final
position is stored with its code. Names are given per range of codes.
"""
import os
import struct
import sys

# (code, moves in short algebraic notation). Later lines win when two reach one position.
LINES = """
A00 g4
A00 b4
A00 Nc3
A00 g3
A00 a3
A01 b3
A02 f4
A03 f4 d5
A04 Nf3
A04 Nf3 c5
A04 Nf3 f5
A05 Nf3 Nf6
A06 Nf3 d5
A07 Nf3 d5 g3
A08 Nf3 d5 g3 c5 Bg2
A09 Nf3 d5 c4
A10 c4
A10 c4 f5
A11 c4 c6
A13 c4 e6
A15 c4 Nf6
A16 c4 Nf6 Nc3
A17 c4 Nf6 Nc3 e6
A18 c4 Nf6 Nc3 e6 e4
A20 c4 e5
A21 c4 e5 Nc3
A22 c4 e5 Nc3 Nf6
A25 c4 e5 Nc3 Nc6
A26 c4 e5 Nc3 Nc6 g3 g6 Bg2 Bg7 d3 d6
A27 c4 e5 Nc3 Nc6 Nf3
A28 c4 e5 Nc3 Nc6 Nf3 Nf6
A29 c4 e5 Nc3 Nc6 Nf3 Nf6 g3
A30 c4 c5
A34 c4 c5 Nc3
A36 c4 c5 Nc3 Nc6 g3
A37 c4 c5 Nc3 Nc6 g3 g6 Bg2 Bg7 Nf3
A40 d4
A40 d4 e6
A40 d4 b6
A41 d4 d6
A42 d4 d6 c4 g6 Nc3 Bg7 e4
A43 d4 c5
A44 d4 c5 d5 e5
A45 d4 Nf6
A45 d4 Nf6 Bg5
A46 d4 Nf6 Nf3
A46 d4 Nf6 Nf3 e6
A47 d4 Nf6 Nf3 b6
A48 d4 Nf6 Nf3 g6
A50 d4 Nf6 c4
A51 d4 Nf6 c4 e5
A52 d4 Nf6 c4 e5 dxe5 Ng4
A53 d4 Nf6 c4 d6
A56 d4 Nf6 c4 c5
A57 d4 Nf6 c4 c5 d5 b5
A60 d4 Nf6 c4 c5 d5 e6
A61 d4 Nf6 c4 c5 d5 e6 Nc3 exd5 cxd5 d6 Nf3 g6
A65 d4 Nf6 c4 c5 d5 e6 Nc3 exd5 cxd5 d6 e4
A70 d4 Nf6 c4 c5 d5 e6 Nc3 exd5 cxd5 d6 e4 g6 Nf3
A80 d4 f5
A81 d4 f5 g3
A83 d4 f5 e4
A84 d4 f5 c4
A85 d4 f5 c4 Nf6 Nc3
A87 d4 f5 c4 Nf6 g3 g6 Bg2 Bg7 Nf3
A90 d4 f5 c4 Nf6 g3 e6 Bg2
A91 d4 f5 c4 Nf6 g3 e6 Bg2 Be7
A92 d4 f5 c4 Nf6 g3 e6 Bg2 Be7 Nf3 O-O
B00 e4
B00 e4 Nc6
B00 e4 b6
B00 e4 a6
B01 e4 d5
B01 e4 d5 exd5 Qxd5
B01 e4 d5 exd5 Qxd5 Nc3 Qa5
B01 e4 d5 exd5 Nf6
B02 e4 Nf6
B02 e4 Nf6 Nc3
B03 e4 Nf6 e5 Nd5 d4
B03 e4 Nf6 e5 Nd5 d4 d6 c4 Nb6 f4
B04 e4 Nf6 e5 Nd5 d4 d6 Nf3
B05 e4 Nf6 e5 Nd5 d4 d6 Nf3 Bg4
B06 e4 g6
B06 e4 g6 d4 Bg7
B07 e4 d6
B07 e4 d6 d4 Nf6 Nc3
B08 e4 d6 d4 Nf6 Nc3 g6 Nf3
B09 e4 d6 d4 Nf6 Nc3 g6 f4
B10 e4 c6
B10 e4 c6 c4
B11 e4 c6 Nc3 d5 Nf3 Bg4
B12 e4 c6 d4
B12 e4 c6 d4 d5
B12 e4 c6 d4 d5 e5
B12 e4 c6 d4 d5 e5 Bf5
B13 e4 c6 d4 d5 exd5
B13 e4 c6 d4 d5 exd5 cxd5
B14 e4 c6 d4 d5 exd5 cxd5 c4 Nf6 Nc3 e6
B15 e4 c6 d4 d5 Nc3
B15 e4 c6 d4 d5 Nc3 dxe4 Nxe4
B17 e4 c6 d4 d5 Nc3 dxe4 Nxe4 Nd7
B18 e4 c6 d4 d5 Nc3 dxe4 Nxe4 Bf5
B19 e4 c6 d4 d5 Nc3 dxe4 Nxe4 Bf5 Ng3 Bg6 h4 h6 Nf3 Nd7
B20 e4 c5
B20 e4 c5 g3
B21 e4 c5 f4
B21 e4 c5 d4 cxd4 c3
B22 e4 c5 c3
B23 e4 c5 Nc3
B24 e4 c5 Nc3 Nc6 g3
B27 e4 c5 Nf3
B27 e4 c5 Nf3 g6
B28 e4 c5 Nf3 a6
B29 e4 c5 Nf3 Nf6
B30 e4 c5 Nf3 Nc6
B30 e4 c5 Nf3 Nc6 Bb5
B32 e4 c5 Nf3 Nc6 d4 cxd4 Nxd4
B32 e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 e5
B33 e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6
B33 e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6 Nc3 e5
B33 e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6 Nc3 e5 Ndb5 d6
B34 e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 g6
B35 e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 g6 Nc3 Bg7 Be3 Nf6 Bc4
B36 e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 g6 c4
B40 e4 c5 Nf3 e6
B40 e4 c5 Nf3 e6 d4 cxd4 Nxd4
B41 e4 c5 Nf3 e6 d4 cxd4 Nxd4 a6
B42 e4 c5 Nf3 e6 d4 cxd4 Nxd4 a6 Bd3
B43 e4 c5 Nf3 e6 d4 cxd4 Nxd4 a6 Nc3
B44 e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6
B45 e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6 Nc3
B46 e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6 Nc3 a6
B47 e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6 Nc3 Qc7
B50 e4 c5 Nf3 d6
B51 e4 c5 Nf3 d6 Bb5+
B52 e4 c5 Nf3 d6 Bb5+ Bd7
B53 e4 c5 Nf3 d6 d4 cxd4 Qxd4
B54 e4 c5 Nf3 d6 d4 cxd4 Nxd4
B55 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 f3
B56 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3
B57 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bc4
B58 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6
B59 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Be2 e5 Nb3
B60 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bg5
B62 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bg5 e6
B63 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bg5 e6 Qd2
B66 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bg5 e6 Qd2 a6
B67 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bg5 e6 Qd2 a6 O-O-O Bd7
B70 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6
B71 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6 f4
B72 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6 Be3
B75 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6 Be3 Bg7 f3
B76 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6 Be3 Bg7 f3 O-O
B77 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6 Be3 Bg7 f3 O-O Qd2 Nc6 Bc4
B78 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6 Be3 Bg7 f3 O-O Qd2 Nc6 Bc4 Bd7 O-O-O
B80 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6
B81 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6 g4
B82 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6 f4
B83 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6 Be2
B84 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6 Be2 a6
B86 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6 Bc4
B90 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6
B90 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Be3
B91 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 g3
B92 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Be2
B93 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 f4
B94 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5
B95 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5 e6
B96 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5 e6 f4
B97 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5 e6 f4 Qb6
B98 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5 e6 f4 Be7
B99 e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5 e6 f4 Be7 Qf3 Qc7 O-O-O Nbd7
C00 e4 e6
C00 e4 e6 d3
C01 e4 e6 d4 d5 exd5
C01 e4 e6 d4 d5 exd5 exd5
C02 e4 e6 d4 d5 e5
C02 e4 e6 d4 d5 e5 c5 c3
C03 e4 e6 d4 d5 Nd2
C05 e4 e6 d4 d5 Nd2 Nf6
C06 e4 e6 d4 d5 Nd2 Nf6 e5 Nfd7 Bd3
C07 e4 e6 d4 d5 Nd2 c5
C08 e4 e6 d4 d5 Nd2 c5 exd5 exd5
C09 e4 e6 d4 d5 Nd2 c5 exd5 exd5 Ngf3 Nc6
C10 e4 e6 d4 d5 Nc3
C10 e4 e6 d4 d5 Nc3 dxe4
C11 e4 e6 d4 d5 Nc3 Nf6
C11 e4 e6 d4 d5 Nc3 Nf6 e5 Nfd7
C12 e4 e6 d4 d5 Nc3 Nf6 Bg5 Bb4
C13 e4 e6 d4 d5 Nc3 Nf6 Bg5
C14 e4 e6 d4 d5 Nc3 Nf6 Bg5 Be7
C15 e4 e6 d4 d5 Nc3 Bb4
C16 e4 e6 d4 d5 Nc3 Bb4 e5
C17 e4 e6 d4 d5 Nc3 Bb4 e5 c5
C18 e4 e6 d4 d5 Nc3 Bb4 e5 c5 a3
C19 e4 e6 d4 d5 Nc3 Bb4 e5 c5 a3 Bxc3+ bxc3 Ne7 Nf3
C20 e4 e5
C20 e4 e5 d3
C21 e4 e5 d4
C22 e4 e5 d4 exd4 Qxd4
C23 e4 e5 Bc4
C24 e4 e5 Bc4 Nf6
C25 e4 e5 Nc3
C26 e4 e5 Nc3 Nf6
C27 e4 e5 Nc3 Nf6 Bc4 Nxe4
C28 e4 e5 Nc3 Nf6 Bc4 Nc6
C29 e4 e5 Nc3 Nf6 f4
C30 e4 e5 f4
C31 e4 e5 f4 d5
C32 e4 e5 f4 d5 exd5 e4
C33 e4 e5 f4 exf4
C33 e4 e5 f4 exf4 Bc4
C34 e4 e5 f4 exf4 Nf3
C35 e4 e5 f4 exf4 Nf3 Be7
C36 e4 e5 f4 exf4 Nf3 d5
C37 e4 e5 f4 exf4 Nf3 g5
C38 e4 e5 f4 exf4 Nf3 g5 Bc4 Bg7
C39 e4 e5 f4 exf4 Nf3 g5 h4
C40 e4 e5 Nf3
C40 e4 e5 Nf3 f5
C40 e4 e5 Nf3 Qe7
C41 e4 e5 Nf3 d6
C41 e4 e5 Nf3 d6 d4 Nf6
C42 e4 e5 Nf3 Nf6
C42 e4 e5 Nf3 Nf6 Nxe5 d6 Nf3 Nxe4
C42 e4 e5 Nf3 Nf6 Nc3
C43 e4 e5 Nf3 Nf6 d4
C44 e4 e5 Nf3 Nc6
C44 e4 e5 Nf3 Nc6 d4 exd4
C44 e4 e5 Nf3 Nc6 c3
C45 e4 e5 Nf3 Nc6 d4 exd4 Nxd4
C45 e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Nf6
C45 e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Bc5
C46 e4 e5 Nf3 Nc6 Nc3
C47 e4 e5 Nf3 Nc6 Nc3 Nf6
C47 e4 e5 Nf3 Nc6 Nc3 Nf6 d4
C48 e4 e5 Nf3 Nc6 Nc3 Nf6 Bb5
C49 e4 e5 Nf3 Nc6 Nc3 Nf6 Bb5 Bb4
C50 e4 e5 Nf3 Nc6 Bc4
C50 e4 e5 Nf3 Nc6 Bc4 Bc5
C50 e4 e5 Nf3 Nc6 Bc4 Be7
C51 e4 e5 Nf3 Nc6 Bc4 Bc5 b4
C52 e4 e5 Nf3 Nc6 Bc4 Bc5 b4 Bxb4 c3 Ba5
C53 e4 e5 Nf3 Nc6 Bc4 Bc5 c3
C54 e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d4
C55 e4 e5 Nf3 Nc6 Bc4 Nf6
C55 e4 e5 Nf3 Nc6 Bc4 Nf6 d3
C56 e4 e5 Nf3 Nc6 Bc4 Nf6 d4 exd4 O-O Nxe4
C57 e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5
C57 e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 d5 exd5 Nxd5
C58 e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 d5 exd5 Na5
C59 e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 d5 exd5 Na5 Bb5+ c6 dxc6 bxc6 Be2 h6
C60 e4 e5 Nf3 Nc6 Bb5
C60 e4 e5 Nf3 Nc6 Bb5 g6
C61 e4 e5 Nf3 Nc6 Bb5 Nd4
C62 e4 e5 Nf3 Nc6 Bb5 d6
C63 e4 e5 Nf3 Nc6 Bb5 f5
C64 e4 e5 Nf3 Nc6 Bb5 Bc5
C65 e4 e5 Nf3 Nc6 Bb5 Nf6
C65 e4 e5 Nf3 Nc6 Bb5 Nf6 d3
C67 e4 e5 Nf3 Nc6 Bb5 Nf6 O-O Nxe4
C67 e4 e5 Nf3 Nc6 Bb5 Nf6 O-O Nxe4 d4 Nd6 Bxc6 dxc6 dxe5 Nf5 Qxd8+ Kxd8
C68 e4 e5 Nf3 Nc6 Bb5 a6
C68 e4 e5 Nf3 Nc6 Bb5 a6 Bxc6
C69 e4 e5 Nf3 Nc6 Bb5 a6 Bxc6 dxc6 O-O
C70 e4 e5 Nf3 Nc6 Bb5 a6 Ba4
C71 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 d6
C73 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 d6 Bxc6+ bxc6 d4
C74 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 d6 c3
C77 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6
C77 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 d3
C78 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O
C78 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O b5 Bb3 Bb7
C79 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O d6
C80 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Nxe4
C82 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Nxe4 d4 b5 Bb3 d5 dxe5 Be6 c3
C83 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Nxe4 d4 b5 Bb3 d5 dxe5 Be6
C84 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7
C85 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Bxc6 dxc6
C86 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Qe2
C87 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 d6
C88 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3
C88 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 O-O
C89 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 O-O c3 d5
C90 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O
C91 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O d4
C92 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3
C93 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 h6
C94 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Nb8
C95 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Nb8 d4
C96 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Na5 Bc2
C97 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Na5 Bc2 c5 d4 Qc7
C98 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Na5 Bc2 c5 d4 Qc7 Nbd2 Nc6
C99 e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Na5 Bc2 c5 d4 Qc7 Nbd2 cxd4 cxd4
D00 d4 d5
D00 d4 d5 Bf4
D00 d4 d5 e3
D01 d4 d5 Nc3 Nf6 Bg5
D02 d4 d5 Nf3
D02 d4 d5 Nf3 Nf6
D03 d4 d5 Nf3 Nf6 Bg5
D04 d4 d5 Nf3 Nf6 e3
D05 d4 d5 Nf3 Nf6 e3 e6
D06 d4 d5 c4
D07 d4 d5 c4 Nc6
D08 d4 d5 c4 e5
D09 d4 d5 c4 e5 dxe5 d4 Nf3 Nc6 g3
D10 d4 d5 c4 c6
D10 d4 d5 c4 c6 Nc3
D11 d4 d5 c4 c6 Nf3
D11 d4 d5 c4 c6 Nf3 Nf6
D12 d4 d5 c4 c6 Nf3 Nf6 e3 Bf5
D13 d4 d5 c4 c6 cxd5 cxd5
D15 d4 d5 c4 c6 Nf3 Nf6 Nc3
D16 d4 d5 c4 c6 Nf3 Nf6 Nc3 dxc4 a4
D17 d4 d5 c4 c6 Nf3 Nf6 Nc3 dxc4 a4 Bf5
D18 d4 d5 c4 c6 Nf3 Nf6 Nc3 dxc4 a4 Bf5 e3
D19 d4 d5 c4 c6 Nf3 Nf6 Nc3 dxc4 a4 Bf5 e3 e6 Bxc4 Bb4 O-O
D20 d4 d5 c4 dxc4
D20 d4 d5 c4 dxc4 e4
D21 d4 d5 c4 dxc4 Nf3
D22 d4 d5 c4 dxc4 Nf3 a6
D23 d4 d5 c4 dxc4 Nf3 Nf6
D24 d4 d5 c4 dxc4 Nf3 Nf6 Nc3
D25 d4 d5 c4 dxc4 Nf3 Nf6 e3
D26 d4 d5 c4 dxc4 Nf3 Nf6 e3 e6
D27 d4 d5 c4 dxc4 Nf3 Nf6 e3 e6 Bxc4 c5 O-O a6
D30 d4 d5 c4 e6
D30 d4 d5 c4 e6 Nf3
D30 d4 d5 c4 e6 Nf3 Nf6
D31 d4 d5 c4 e6 Nc3
D31 d4 d5 c4 e6 Nc3 c6
D32 d4 d5 c4 e6 Nc3 c5
D33 d4 d5 c4 e6 Nc3 c5 cxd5 exd5 Nf3 Nc6 g3
D34 d4 d5 c4 e6 Nc3 c5 cxd5 exd5 Nf3 Nc6 g3 Nf6 Bg2 Be7
D35 d4 d5 c4 e6 Nc3 Nf6
D35 d4 d5 c4 e6 Nc3 Nf6 cxd5 exd5
D36 d4 d5 c4 e6 Nc3 Nf6 cxd5 exd5 Bg5 c6 Qc2
D37 d4 d5 c4 e6 Nc3 Nf6 Nf3
D37 d4 d5 c4 e6 Nc3 Nf6 Nf3 Be7 Bf4
D38 d4 d5 c4 e6 Nc3 Nf6 Nf3 Bb4
D39 d4 d5 c4 e6 Nc3 Nf6 Nf3 Bb4 Bg5 dxc4
D40 d4 d5 c4 e6 Nc3 Nf6 Nf3 c5
D41 d4 d5 c4 e6 Nc3 Nf6 Nf3 c5 cxd5 Nxd5
D43 d4 d5 c4 e6 Nc3 Nf6 Nf3 c6
D43 d4 d5 c4 e6 Nc3 Nf6 Nf3 c6 Bg5
D44 d4 d5 c4 e6 Nc3 Nf6 Nf3 c6 Bg5 dxc4
D45 d4 d5 c4 e6 Nc3 Nf6 Nf3 c6 e3
D46 d4 d5 c4 e6 Nc3 Nf6 Nf3 c6 e3 Nbd7 Bd3
D47 d4 d5 c4 e6 Nc3 Nf6 Nf3 c6 e3 Nbd7 Bd3 dxc4 Bxc4
D48 d4 d5 c4 e6 Nc3 Nf6 Nf3 c6 e3 Nbd7 Bd3 dxc4 Bxc4 b5 Bd3 a6
D49 d4 d5 c4 e6 Nc3 Nf6 Nf3 c6 e3 Nbd7 Bd3 dxc4 Bxc4 b5 Bd3 a6 e4 c5 e5 cxd4 Nxb5
D50 d4 d5 c4 e6 Nc3 Nf6 Bg5
D51 d4 d5 c4 e6 Nc3 Nf6 Bg5 Nbd7
D52 d4 d5 c4 e6 Nc3 Nf6 Bg5 Nbd7 e3 c6 Nf3 Qa5
D53 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7
D54 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Rc1
D55 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3
D56 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4
D57 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4 Ne4
D58 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4 b6
D60 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 Nbd7 Bd3
D61 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 Nbd7 Qc2
D63 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 Nbd7 Rc1
D64 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 Nbd7 Rc1 c6 Qc2
D66 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 Nbd7 Rc1 c6 Bd3
D67 d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 Nbd7 Rc1 c6 Bd3 dxc4 Bxc4 Nd5
D70 d4 Nf6 c4 g6 f3 d5
D76 d4 Nf6 c4 g6 g3 d5 Bg2 Bg7 cxd5 Nxd5 Nf3 Nb6
D78 d4 Nf6 c4 g6 g3 d5 Bg2 Bg7 Nf3 O-O O-O c6
D80 d4 Nf6 c4 g6 Nc3 d5
D80 d4 Nf6 c4 g6 Nc3 d5 Bg5
D81 d4 Nf6 c4 g6 Nc3 d5 Qb3
D82 d4 Nf6 c4 g6 Nc3 d5 Bf4
D85 d4 Nf6 c4 g6 Nc3 d5 cxd5 Nxd5
D85 d4 Nf6 c4 g6 Nc3 d5 cxd5 Nxd5 e4 Nxc3 bxc3 Bg7
D86 d4 Nf6 c4 g6 Nc3 d5 cxd5 Nxd5 e4 Nxc3 bxc3 Bg7 Bc4
D87 d4 Nf6 c4 g6 Nc3 d5 cxd5 Nxd5 e4 Nxc3 bxc3 Bg7 Bc4 c5 Ne2
D90 d4 Nf6 c4 g6 Nc3 d5 Nf3
D91 d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7 Bg5
D92 d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7 Bf4
D94 d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7 e3
D96 d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7 Qb3
D97 d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7 Qb3 dxc4 Qxc4 O-O e4
E00 d4 Nf6 c4 e6
E00 d4 Nf6 c4 e6 g3
E01 d4 Nf6 c4 e6 g3 d5 Bg2
E04 d4 Nf6 c4 e6 g3 d5 Bg2 dxc4 Nf3
E06 d4 Nf6 c4 e6 g3 d5 Bg2 Be7 Nf3
E07 d4 Nf6 c4 e6 g3 d5 Bg2 Be7 Nf3 O-O O-O Nbd7
E08 d4 Nf6 c4 e6 g3 d5 Bg2 Be7 Nf3 O-O O-O Nbd7 Qc2
E10 d4 Nf6 c4 e6 Nf3
E10 d4 Nf6 c4 e6 Nf3 c5 d5 b5
E11 d4 Nf6 c4 e6 Nf3 Bb4+
E12 d4 Nf6 c4 e6 Nf3 b6
E12 d4 Nf6 c4 e6 Nf3 b6 Nc3
E13 d4 Nf6 c4 e6 Nf3 b6 Nc3 Bb7 Bg5
E14 d4 Nf6 c4 e6 Nf3 b6 e3
E15 d4 Nf6 c4 e6 Nf3 b6 g3
E15 d4 Nf6 c4 e6 Nf3 b6 g3 Ba6
E16 d4 Nf6 c4 e6 Nf3 b6 g3 Bb7 Bg2 Bb4+
E17 d4 Nf6 c4 e6 Nf3 b6 g3 Bb7 Bg2 Be7
E18 d4 Nf6 c4 e6 Nf3 b6 g3 Bb7 Bg2 Be7 O-O O-O Nc3
E19 d4 Nf6 c4 e6 Nf3 b6 g3 Bb7 Bg2 Be7 O-O O-O Nc3 Ne4 Qc2
E20 d4 Nf6 c4 e6 Nc3 Bb4
E20 d4 Nf6 c4 e6 Nc3 Bb4 f3
E21 d4 Nf6 c4 e6 Nc3 Bb4 Nf3
E22 d4 Nf6 c4 e6 Nc3 Bb4 Qb3
E24 d4 Nf6 c4 e6 Nc3 Bb4 a3 Bxc3+ bxc3
E30 d4 Nf6 c4 e6 Nc3 Bb4 Bg5
E32 d4 Nf6 c4 e6 Nc3 Bb4 Qc2
E32 d4 Nf6 c4 e6 Nc3 Bb4 Qc2 O-O
E33 d4 Nf6 c4 e6 Nc3 Bb4 Qc2 Nc6
E34 d4 Nf6 c4 e6 Nc3 Bb4 Qc2 d5
E35 d4 Nf6 c4 e6 Nc3 Bb4 Qc2 d5 cxd5 exd5
E36 d4 Nf6 c4 e6 Nc3 Bb4 Qc2 d5 a3
E38 d4 Nf6 c4 e6 Nc3 Bb4 Qc2 c5
E39 d4 Nf6 c4 e6 Nc3 Bb4 Qc2 c5 dxc5 O-O
E40 d4 Nf6 c4 e6 Nc3 Bb4 e3
E41 d4 Nf6 c4 e6 Nc3 Bb4 e3 c5
E42 d4 Nf6 c4 e6 Nc3 Bb4 e3 c5 Ne2
E43 d4 Nf6 c4 e6 Nc3 Bb4 e3 b6
E45 d4 Nf6 c4 e6 Nc3 Bb4 e3 b6 Ne2 Ba6
E46 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O
E47 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Bd3
E48 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Bd3 d5
E50 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Nf3
E51 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Nf3 d5
E52 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Nf3 d5 Bd3 b6
E53 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Nf3 d5 Bd3 c5
E54 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Nf3 d5 Bd3 c5 O-O dxc4 Bxc4
E55 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Nf3 d5 Bd3 c5 O-O dxc4 Bxc4 Nbd7
E56 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Nf3 d5 Bd3 c5 O-O Nc6
E59 d4 Nf6 c4 e6 Nc3 Bb4 e3 O-O Nf3 d5 Bd3 c5 O-O Nc6 a3 Bxc3 bxc3 dxc4 Bxc4
E60 d4 Nf6 c4 g6
E60 d4 Nf6 c4 g6 Nf3
E61 d4 Nf6 c4 g6 Nc3
E61 d4 Nf6 c4 g6 Nc3 Bg7
E62 d4 Nf6 c4 g6 Nc3 Bg7 Nf3 d6 g3
E63 d4 Nf6 c4 g6 Nc3 Bg7 Nf3 d6 g3 O-O Bg2 Nc6 O-O a6
E64 d4 Nf6 c4 g6 Nc3 Bg7 Nf3 d6 g3 O-O Bg2 c5
E66 d4 Nf6 c4 g6 Nc3 Bg7 Nf3 d6 g3 O-O Bg2 c5 O-O Nc6 d5
E67 d4 Nf6 c4 g6 Nc3 Bg7 Nf3 d6 g3 O-O Bg2 Nbd7
E69 d4 Nf6 c4 g6 Nc3 Bg7 Nf3 d6 g3 O-O Bg2 Nbd7 O-O e5 e4 c6 h3
E70 d4 Nf6 c4 g6 Nc3 Bg7 e4
E70 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6
E71 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 h3
E72 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 g3
E73 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Be2
E73 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Be2 O-O Bg5
E74 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Be2 O-O Bg5 c5
E76 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f4
E77 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f4 O-O Be2
E80 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3
E81 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O
E81 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O Be3
E83 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O Be3 Nc6
E84 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O Be3 Nc6 Nge2 a6 Qd2 Rb8
E85 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O Be3 e5
E86 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O Be3 e5 Nge2 c6
E87 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O Be3 e5 d5
E88 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3 O-O Be3 e5 d5 c6
E90 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3
E91 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2
E92 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5
E93 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 d5 Nbd7
E94 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O
E95 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O Nbd7 Re1
E97 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O Nc6
E98 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O Nc6 d5 Ne7 Ne1
E99 d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O Nc6 d5 Ne7 Ne1 Nd7 f3 f5
"""

# (first code, name): the name holds for every code up to the next entry.
NAMES = [
    ("A00", "Irregular opening"), ("A01", "Nimzowitsch-Larsen attack"), ("A02", "Bird's opening"),
    ("A04", "Reti opening"), ("A10", "English opening"), ("A40", "Queen's pawn game"),
    ("A42", "Modern defence, Averbakh system"), ("A43", "Old Benoni defence"),
    ("A45", "Queen's pawn game"), ("A47", "Queen's Indian defence"),
    ("A48", "King's Indian, East Indian defence"), ("A50", "Queen's pawn game"),
    ("A51", "Budapest defence"), ("A53", "Old Indian defence"), ("A56", "Benoni defence"),
    ("A57", "Benko gambit"), ("A60", "Benoni defence"), ("A80", "Dutch defence"),
    ("B00", "King's pawn opening"), ("B01", "Scandinavian defence"), ("B02", "Alekhine's defence"),
    ("B06", "Robatsch (modern) defence"), ("B07", "Pirc defence"), ("B10", "Caro-Kann defence"),
    ("B20", "Sicilian defence"), ("B33", "Sicilian, Sveshnikov variation"),
    ("B34", "Sicilian, accelerated fianchetto"), ("B40", "Sicilian defence"),
    ("B50", "Sicilian defence"), ("B60", "Sicilian, Richter-Rauzer attack"),
    ("B70", "Sicilian, dragon variation"), ("B80", "Sicilian, Scheveningen variation"),
    ("B90", "Sicilian, Najdorf variation"), ("C00", "French defence"),
    ("C20", "King's pawn game"), ("C21", "Centre game"), ("C23", "Bishop's opening"),
    ("C25", "Vienna game"), ("C30", "King's gambit"), ("C40", "King's knight opening"),
    ("C41", "Philidor's defence"), ("C42", "Petrov's defence"), ("C44", "King's pawn game"),
    ("C45", "Scotch game"), ("C46", "Three knights game"), ("C47", "Four knights game"),
    ("C50", "Italian game"), ("C51", "Evans gambit"), ("C53", "Giuoco Piano"),
    ("C55", "Two knights defence"), ("C60", "Ruy Lopez (Spanish opening)"),
    ("C80", "Ruy Lopez, open variation"), ("C84", "Ruy Lopez, closed variation"),
    ("D00", "Queen's pawn game"), ("D01", "Richter-Veresov attack"), ("D02", "Queen's pawn game"),
    ("D03", "Torre attack"), ("D04", "Queen's pawn game"), ("D06", "Queen's gambit"),
    ("D07", "Queen's gambit declined, Chigorin defence"), ("D08", "Queen's gambit declined, Albin counter-gambit"),
    ("D10", "Queen's gambit declined, Slav defence"), ("D20", "Queen's gambit accepted"),
    ("D30", "Queen's gambit declined"), ("D43", "Queen's gambit declined, semi-Slav"),
    ("D50", "Queen's gambit declined"), ("D70", "Neo-Gruenfeld defence"),
    ("D80", "Gruenfeld defence"), ("E00", "Queen's pawn game"), ("E01", "Catalan opening"),
    ("E10", "Queen's pawn game"), ("E11", "Bogo-Indian defence"), ("E12", "Queen's Indian defence"),
    ("E20", "Nimzo-Indian defence"), ("E60", "King's Indian defence"),
]

FILES = "abcdefgh"
KINDS = {"K": 1, "Q": 2, "N": 3, "B": 4, "R": 5}
KING, QUEEN, KNIGHT, BISHOP, ROOK, PAWN = 1, 2, 3, 4, 5, 6
STEPS = {
    KNIGHT: [(1, 2), (2, 1), (-1, 2), (-2, 1), (1, -2), (2, -1), (-1, -2), (-2, -1)],
    KING: [(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)],
}
RAYS = {
    BISHOP: [(1, 1), (1, -1), (-1, 1), (-1, -1)],
    ROOK: [(1, 0), (-1, 0), (0, 1), (0, -1)],
}
RAYS[QUEEN] = RAYS[BISHOP] + RAYS[ROOK]


def square(file, rank):
    return file * 8 + rank


def on_board(file, rank):
    return 0 <= file < 8 and 0 <= rank < 8


class Board:
    """A classical position with square = file * 8 + rank and pieces 1-6, + 8 for black."""

    def __init__(self):
        self.squares = [0] * 64
        for file, kind in enumerate([ROOK, KNIGHT, BISHOP, QUEEN, KING, BISHOP, KNIGHT, ROOK]):
            self.squares[square(file, 0)] = kind
            self.squares[square(file, 7)] = kind + 8
            self.squares[square(file, 1)] = PAWN
            self.squares[square(file, 6)] = PAWN + 8
        self.black = False
        self.en_passant = None  # target square of an en-passant capture

    def colour(self):
        return 8 if self.black else 0

    def reaches(self, origin, target):
        """True when the piece on origin attacks or moves to target by its geometry."""
        piece = self.squares[origin]
        kind = piece & 7
        df = target // 8 - origin // 8
        dr = target % 8 - origin % 8
        if kind in STEPS:
            return (df, dr) in STEPS[kind]
        if kind in RAYS:
            for sf, sr in RAYS[kind]:
                f, r = origin // 8 + sf, origin % 8 + sr
                while on_board(f, r):
                    if square(f, r) == target:
                        return True
                    if self.squares[square(f, r)]:
                        break
                    f, r = f + sf, r + sr
        return False

    def attacked(self, target, by_colour):
        for origin, piece in enumerate(self.squares):
            if not piece or (piece & 8) != by_colour:
                continue
            if piece & 7 == PAWN:
                forward = 1 if by_colour == 0 else -1
                if abs(target // 8 - origin // 8) == 1 and target % 8 - origin % 8 == forward:
                    return True
            elif self.reaches(origin, target):
                return True
        return False

    def play(self, origin, target, promotion=0):
        piece = self.squares[origin]
        kind = piece & 7
        if kind == PAWN and target == self.en_passant:
            self.squares[square(target // 8, origin % 8)] = 0
        if kind == KING and abs(target // 8 - origin // 8) == 2:
            rank = origin % 8
            rook_from, rook_to = (square(7, rank), square(5, rank)) if target // 8 == 6 else (square(0, rank), square(3, rank))
            self.squares[rook_to] = self.squares[rook_from]
            self.squares[rook_from] = 0
        self.squares[target] = (promotion | (piece & 8)) if promotion else piece
        self.squares[origin] = 0
        self.en_passant = None
        if kind == PAWN and abs(target % 8 - origin % 8) == 2:
            self.en_passant = (origin + target) // 2
        self.black = not self.black

    def leaves_king_safe(self, origin, target):
        saved = (list(self.squares), self.black, self.en_passant)
        mover = self.colour()
        self.play(origin, target)
        king = self.squares.index(KING | mover)
        safe = not self.attacked(king, 8 - mover)
        self.squares, self.black, self.en_passant = saved
        return safe

    def play_san(self, san):
        text = san.rstrip("+#!?")
        mover = self.colour()
        rank = 7 if self.black else 0
        if text in ("O-O", "O-O-O"):
            self.play(square(4, rank), square(6 if text == "O-O" else 2, rank))
            return
        promotion = 0
        if "=" in text:
            text, letter = text.split("=")
            promotion = KINDS[letter]
        kind = KINDS.get(text[0], PAWN)
        if kind != PAWN:
            text = text[1:]
        text = text.replace("x", "")
        target = square(FILES.index(text[-2]), int(text[-1]) - 1)
        hint = text[:-2]
        candidates = []
        for origin, piece in enumerate(self.squares):
            if piece != (kind | mover):
                continue
            if any(c in FILES and origin // 8 != FILES.index(c) for c in hint):
                continue
            if any(c.isdigit() and origin % 8 != int(c) - 1 for c in hint):
                continue
            if kind == PAWN:
                forward = -1 if self.black else 1
                df = target // 8 - origin // 8
                dr = target % 8 - origin % 8
                capture = self.squares[target] or target == self.en_passant
                if df == 0 and not capture and (dr == forward or (dr == 2 * forward and origin % 8 in (1, 6)
                                                                 and not self.squares[origin + forward])):
                    pass
                elif abs(df) == 1 and dr == forward and capture:
                    pass
                else:
                    continue
            elif not self.reaches(origin, target):
                continue
            if self.squares[target] and (self.squares[target] & 8) == mover:
                continue
            if self.leaves_king_safe(origin, target):
                candidates.append(origin)
        if len(candidates) != 1:
            sys.exit("move %s fits %d moves" % (san, len(candidates)))
        self.play(candidates[0], target, promotion)


def code_of(text):
    index = (ord(text[0]) - ord("A")) * 100 + int(text[1:3])
    return (index + 1) * 128


def key_and_stream(board):
    """The sort key (64 nibbles, the mover's king as 7 or 15) and the 24-byte bit stream."""
    codes = list(board.squares)
    king = KING | board.colour()
    codes = [c + 6 if c == king else c for c in codes]
    key = bytes((codes[i] << 4) | codes[i + 1] for i in range(0, 64, 2))
    bits = ""
    for c in codes:
        bits += "1" + format(c, "04b") if c else "0"
    bits = bits.ljust(24 * 8, "0")
    stream = bytes(int(bits[i:i + 8], 2) for i in range(0, 24 * 8, 8))
    return key, stream


def build_table():
    records = {}
    depth = 0
    for line in LINES.strip().splitlines():
        fields = line.split()
        board = Board()
        for san in fields[1:]:
            board.play_san(san)
        depth = max(depth, len(fields) - 1)
        key, stream = key_and_stream(board)
        records[key] = (code_of(fields[0]), stream)
    return depth, records


def write_eco(path, depth, records):
    with open(path, "wb") as out:
        out.write(struct.pack("<H", depth))
        for key in sorted(records):
            code, stream = records[key]
            out.write(struct.pack(">H", code) + stream)


def write_names(path):
    starts = [(code_of(first) // 128, name) for first, name in NAMES]
    names = ["No classification"]
    for index in range(1, 501):
        names.append([name for start, name in starts if start <= index][-1])
    with open(path, "w", encoding="ascii", newline="\n") as out:
        for name in names:
            out.write('"%s"\n' % name)


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    depth, records = build_table()
    write_eco(os.path.join(top, "resources", "Eco.rzcod"), depth, records)
    write_names(os.path.join(top, "resources", "Messages", "English", "Openings.strings"))
    print("%d positions, depth %d" % (len(records), depth))


if __name__ == "__main__":
    main()
