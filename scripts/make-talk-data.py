#!/usr/bin/env python3
"""Makes the talking opponent's data under resources/:

  Chatter/ChatDefs.inc             the situation symbols, numbered by position from 0 to 885
  Chatter/English/<channel>.strings  the English wording of the four channels
  Talk/talk.cht, Talk/ecosnd.cht   the sound-name file and the ECO comment file, scrambled
  Talk/TALK/<n>.wav, Talk/ECO/<n>.wav  the recordings, spoken by espeak-ng (with --recordings)

The talk files are stored in the scrambled form of app/talk/talkscrambler.h: the 8 bytes
"ARDXTLK1", then byte i of the text XOR-ed with (0x5A + 37 * i) mod 256.
Run from the repository's top folder: scripts/make-talk-data.py [--recordings]
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
LAST_SYMBOL = 885
PIECES = ["king", "queen", "knight", "bishop", "rook", "pawn"]
PIECE_MOVES = ["king move", "queen move", "knight manoeuvre", "bishop move", "rook lift",
               "pawn push"]

# Coach channel (1-31).
COACH = {
    1: "_Side should look after _ThePiece .",
    2: "_ThePiece on _Sq is worth a look .",
    3: "Watch out for the threat _Threat !",
    4: "The square _Sq is important .",
    5: "_ThePiece needs a better square .",
    6: "_ThePiece would stand well on _Sq .",
    7: "_ThePiece is not doing much .",
    8: "Keep an eye on _Sq .",
    9: "Take your time and look at the whole board .",
    10: "Count the attackers and the defenders .",
    11: "The square _Sq deserves attention .",
    12: "There is no single key square here .",
    13: "Think about a plan before you move .",
    14: "_ThePiece is hanging .",
    15: "_ThePiece can be trapped .",
    16: "Something is happening on _Sq .",
    17: "_ThePiece is well placed .",
    18: "_ThePiece on _Sq is under attack .",
    19: "_Side could play _Move .",
    20: "_Side threatens _Move .",
    21: "_Move loses material .",
    22: "_Move looks risky .",
    23: "After _Move the position is clearer .",
    24: "_Side threatens _Threat .",
    25: "_Side has nothing to fear from _Threat .",
    26: "_ThePiece is the problem child .",
    27: "_ThePiece should come into play .",
    28: "_ThePiece belongs on _Sq .",
    29: "Look at the square _Sq .",
    30: "_Side should be careful now .",
    31: "_ThePiece can go to _Sq .",
}

# Game channel (32-139).
GAME = {
    32: ["Let me think about that .", "Good question ."],
    33: ["Let us play another game , _Mr _SurName .", "Here we go again !"],
    34: ["You like playing against me , don't you ?", "Another game ? Gladly ."],
    35: ["We have played so many games already , _ChristName !",
         "You are a faithful opponent ."],
    36: ["A draw then . Well played .", "We share the point ."],
    37: ["I offer you a draw .", "How about a draw ?"],
    38: ["I resign . Congratulations !", "You win , I give up ."],
    39: ["Well played , _NotSide wins after a long fight .", "A long game , and you won it ."],
    40: ["You beat me quickly ! Well done .", "That was fast . Congratulations ."],
    41: ["I win this time .", "Better luck next game ."],
    42: ["A draw . Fair enough .", "Peace on the board ."],
    43: ["No , I want to play on .", "I decline , let us continue ."],
    44: ["I accept your offer .", "All right , a draw ."],
    45: ["Something special happened .", "Now that is interesting ."],
    46: ["_Side should look for a good plan .", "_Side has a promising move ."],
    47: ["You take material .", "A capture , I see ."],
    48: ["Check ! Watch your king .", "Check !"],
    49: ["You attack my queen .", "My queen must move ."],
    50: ["My piece retreats .", "Back it goes ."],
    51: ["You retreat a long way .", "A long retreat ."],
    52: ["You advance boldly .", "Forward !"],
    53: ["A long march forward .", "That is a long jump ."],
    54: ["You switch wings .", "A change of front ."],
    55: ["I am doing fine .", "I like my position ."],
    56: ["My position is clearly better .", "Things are going my way ."],
    57: ["I am winning now .", "This game is mine ."],
    58: ["The tide is turning in my favour .", "My position keeps improving ."],
    59: ["Take your time .", "I can wait ."],
    60: ["Are you still there ?", "Still thinking ?"],
    61: ["A combination ! Let me see .", "That looks like a combination ."],
    62: ["Check !", "Your king is in check ."],
    63: ["I take material .", "A capture of mine ."],
    64: ["Your queen is under attack .", "Watch your queen !"],
    65: ["I pull back .", "A quiet retreat ."],
    66: ["I retreat a long way .", "All the way back ."],
    67: ["I move forward .", "Advancing ."],
    68: ["A long march of mine .", "Far forward ."],
    69: ["I switch to the other wing .", "Time for the other side ."],
    70: ["You are a little better .", "Your position looks nice ."],
    71: ["You are much better now .", "I am in trouble ."],
    72: ["You are slightly better .", "Your game looks good ."],
    73: ["You are better .", "I have to be careful ."],
    74: ["You are winning .", "My position is lost ."],
    75: ["A combination of mine !", "Here comes a combination ."],
    76: ["You are watching closely .", "Interesting choice ."],
    77: ["You looked at the board .", "Hmm ."],
    78: ["I attack your king .", "Your king is my target ."],
    79: ["You attack my king .", "My king feels the pressure ."],
    80: ["A double attack !", "Two targets at once ."],
    81: ["You attack two things at once .", "A fork !"],
    82: ["A pawn lever .", "I open the position ."],
    83: ["You strike with a pawn .", "A pawn lever ."],
    84: ["You cannot castle short any more .", "No castling for you ."],
    85: ["I cannot castle short any more .", "My king stays in the centre ."],
    86: ["I leave a backward pawn .", "A weakness in my camp ."],
    87: ["You leave a backward pawn .", "That pawn will be weak ."],
    88: ["Your pawn is backward now .", "A backward pawn for you ."],
    89: ["My pawn is backward now .", "A backward pawn for me ."],
    90: ["My king is safe .", "My king is far away from danger ."],
    91: ["Your king is safe over there .", "Safe castling ."],
    92: ["A supported pawn advance .", "My pawn moves forward with support ."],
    93: ["Your pawn advances with support .", "A strong pawn ."],
    94: ["Checkmate ! I win .", "Mate !"],
    95: ["Checkmate . You win .", "You mated me !"],
    96: ["Mate is coming .", "The end is near ."],
    97: ["Stalemate !", "Nobody can move , a draw ."],
    98: ["The tide is turning in your favour .", "You are getting on top ."],
    99: ["I am thinking .", "Let me calculate ."],
    100: ["This takes a while .", "Still calculating ."],
    101: ["A central move .", "The centre matters ."],
    102: ["A strong outpost .", "My piece stands well here ."],
    103: ["A nice outpost for you .", "Your piece is well placed ."],
    104: ["My rook takes the open file .", "An open file for my rook ."],
    105: ["Your rook on the open file .", "Your rook is active ."],
    106: ["My rook on the half-open file .", "Pressure on the half-open file ."],
    107: ["Your rook on the half-open file .", "Your rook applies pressure ."],
    108: ["You should develop your pieces .", "Your development lags behind ."],
    109: ["My king's shelter is thin .", "My king could be safer ."],
    110: ["Your king's shelter is thin .", "Your king looks a little exposed ."],
    111: ["A good blockade .", "I blockade the pawn ."],
    112: ["You blockade my pawn .", "A firm blockade ."],
    113: ["My engine likes this .", "The position is rich ."],
    114: ["Interesting position .", "Let us see ."],
    115: ["My queen approaches your king .", "My queen comes closer ."],
    116: ["Your queen approaches my king .", "Your queen comes closer ."],
    117: ["My queen is near your king !", "My queen is right there ."],
    118: ["Your queen is near my king !", "Your queen is close ."],
    119: ["Your knight jumps into my half .", "A knight in my camp ."],
    120: ["My knight enters your half .", "A knight in your camp ."],
    121: ["Your pawn is far advanced .", "That pawn is getting dangerous ."],
    122: ["My pawn is far advanced .", "My pawn marches on ."],
    123: ["You have a passed pawn .", "Your passed pawn could be strong ."],
    124: ["I have a passed pawn .", "My passed pawn will run ."],
    125: ["Your move .", "Fine ."],
    126: ["My move .", "Here is my move ."],
    127: ["A good series .", "That is one ."],
    128: ["Two in a row .", "Again !"],
    129: ["Three in a row !", "You are on a roll ."],
    130: ["What a series !", "Unstoppable ."],
    131: ["_Greet , _Mr _SurName .", "_Greet !"],
    132: ["_Greet ! Nice to see you again .", "Welcome back ."],
    133: ["_Greet , _ChristName . Ready ?", "Good to see you ."],
    134: ["_Greet , old friend .", "You are a regular here ."],
    136: ["I am ready .", "Let us start ."],
    137: ["Time passes .", "Tick , tock ."],
    138: ["The clock runs .", "Watch the clock ."],
    139: ["Time is short .", "Hurry up ."],
}

GENERAL = {
    131: ["_Greet , I am _Quarn . Shall we play ?", "_Greet ! _Quarn at your service ."],
    132: ["_Greet ! Nice to see you again .", "Welcome back , _DearMr ."],
    133: ["_Greet , _OldBoy . Ready for a game ?", "_Greet ! Good to see you ."],
    134: ["_Greet , old friend . You are a regular here .", "_Greet ! Back again ?"],
    136: ["I am ready .", "Let us start ."],
    146: ["You earned a title !", "Congratulations on your new title ."],
    147: ["Good morning"],
    148: ["Good day"],
    149: ["Good afternoon"],
    150: ["Good evening"],
    151: ["dear sir"],
    152: ["sir"],
    153: ["dear madam"],
    154: ["madam"],
    155: ["old boy"],
    156: ["my friend"],
    255: ["Ardenix"],
}

ANALYSIS = {n: ["_Side has a good position ."] for n in range(157, 243)}
ANALYSIS.update({
    157: ["_Side is better .", "_Side stands better .", "_Side has the upper hand ."],
    158: ["_Side is clearly better .", "_Side has a clear advantage ."],
    159: ["_Side is winning .", "_Side has a decisive advantage ."],
    160: ["_Side has the initiative .", "_Side is pressing ."],
    162: ["The position is balanced .", "Chances are equal ."],
    163: ["_Side misses a chance .", "_Side could have done better ."],
    164: ["_Side blunders .", "_Side makes a mistake ."],
    165: ["_Side loses material .", "_Side gives away material ."],
    166: ["A quiet move .", "A waiting move ."],
    167: ["The only move .", "Forced ."],
    168: ["A good move .", "Well played ."],
    169: ["_Side defends well .", "_Side holds the position ."],
    170: ["_Side attacks .", "_Side goes for the attack ."],
    171: ["_Side has a strong threat .", "_Side threatens a lot ."],
    172: ["An interesting idea .", "A creative move ."],
    173: ["_Side is in trouble .", "_Side faces problems ."],
    174: ["A book move .", "Theory ."],
    175: ["A new move .", "A novelty ."],
    176: ["The endgame begins .", "We reach the endgame ."],
    177: ["_Side wins a pawn .", "_Side is a pawn up ."],
    178: ["_Side wins the exchange .", "_Side is the exchange up ."],
    179: ["_Side wins _ThePiece .", "_Side picks up _ThePiece ."],
    180: ["_Side gives up _ThePiece .", "_Side sacrifices _ThePiece ."],
    181: ["_Side castles short .", "_Side brings the king to safety ."],
    182: ["_Side castles long .", "_Side castles queenside ."],
    183: ["Mate follows soon .", "The mate is near ."],
    184: ["Mate", "There is a mate"],
    185: ["A draw by repetition .", "The moves repeat ."],
    186: ["Stalemate .", "No legal moves ."],
    187: ["Checkmate .", "Mate ."],
    188: ["Time trouble .", "The clock decides ."],
    189: ["A typical plan .", "The usual plan ."],
    190: ["The centre is closed .", "A closed centre ."],
    191: ["The centre is open .", "An open centre ."],
    192: ["_Side has the bishop pair .", "_Side keeps both bishops ."],
    193: ["A drawish position .", "A likely draw ."],
    194: ["_Side has more space .", "_Side controls more space ."],
    195: ["_Side has weak pawns .", "_Side's pawns are weak ."],
    196: ["_Side has a passed pawn .", "_Side's passed pawn is strong ."],
    197: ["_Side's king is exposed .", "_Side's king is in danger ."],
    198: ["A sharp position .", "Tactics are in the air ."],
    199: ["_Side is better developed .", "_Side leads in development ."],
    200: ["_Side has the better pawn structure .", "_Side's pawns are healthier ."],
    201: ["_Side controls the open file .", "_Side owns the file ."],
    202: ["_Side plays on the queenside .", "_Side attacks on the queenside ."],
    203: ["_Side plays on the kingside .", "_Side attacks on the kingside ."],
    204: ["_Side controls the _File - file .", "The _File - file belongs to _Side ."],
    205: ["_Side opens the _File - file .", "The _File - file opens for _Side ."],
    206: ["The square _Sq is weak .", "_Sq is a hole ."],
    207: ["_Sq is a strong square .", "An outpost on _Sq ."],
    208: ["The fight is about _Sq .", "Everything turns on _Sq ."],
    209: ["_Sq is well protected .", "_Sq is safe ."],
    210: ["_Sq is attacked .", "Pressure on _Sq ."],
    211: ["A pawn on _Sq .", "The pawn on _Sq matters ."],
    212: ["The king goes to _Sq .", "_Sq for the king ."],
    213: ["A piece lands on _Sq .", "_Sq is taken ."],
    214: ["_Side aims at _Sq .", "_Side targets _Sq ."],
    215: ["_ThePiece on _Sq is strong .", "_ThePiece dominates from _Sq ."],
    216: ["_Side plays _Notation .", "_Side continues with _Notation ."],
    217: ["_Side could play _Notation .", "Better is _Notation for _Side ."],
    218: ["_Side threatens _Notation .", "_Side has the idea _Notation ."],
    219: ["Important squares for _Side : _Notation", "Key squares : _Notation"],
    220: ["_Side has a double attack .", "_Side forks ."],
    221: ["_Side pins a piece .", "A pin for _Side ."],
    222: ["_ThePiece on _Sq is hanging .", "_ThePiece on _Sq is loose ."],
    223: ["_ThePiece on _Sq is trapped .", "_ThePiece on _Sq has no squares ."],
    224: ["_ThePiece on _Sq is overloaded .", "_ThePiece on _Sq has too much to do ."],
    225: ["A discovered attack .", "A discovery ."],
    226: ["_Side has a skewer .", "A skewer for _Side ."],
    227: ["_Side's weak square _Sq .", "_Side must watch _Sq ."],
    228: ["_Side has a mating attack .", "_Side goes for mate ."],
    229: ["_ThePiece : _Notation", "_ThePiece can play _Notation"],
    230: ["_Side activates _ThePiece .", "_Side improves _ThePiece ."],
    231: ["_Side brings _ThePiece to _Sq .", "_ThePiece of _Side goes to _Sq ."],
    232: ["_Side wins .", "_Side takes the full point ."],
    233: ["_Side holds the draw .", "_Side saves half a point ."],
    234: ["A back-rank weakness .", "The back rank is weak ."],
    235: ["_ThePiece is strong .", "_ThePiece is the best piece ."],
    236: ["_ThePiece is bad .", "_ThePiece is passive ."],
    237: ["A pawn storm .", "The pawns advance ."],
    238: ["A minority attack .", "The minority attack rolls ."],
    239: ["A desperado .", "Everything is hanging ."],
    240: ["A zwischenzug .", "An in-between move ."],
    241: ["A quiet move .", "A calm move ."],
    242: ["A long think .", "A difficult decision ."],
    885: ["_Side puts _ThePiece on _Sq .", "_Side places _ThePiece on _Sq ."],
})

# Symbols of the numbers the program uses, by meaning; the rest are named by their number.
NAMES = {
    0: "TALK_TEST", 32: "GAME_THINK_ABOUT", 33: "GAME_AGAIN_FEW", 34: "GAME_AGAIN_SOME",
    35: "GAME_AGAIN_MANY", 36: "GAME_DRAW_AGREED", 37: "GAME_DRAW_OFFER", 38: "GAME_RESIGN",
    39: "GAME_USER_WINS_LONG", 40: "GAME_USER_WINS_SHORT", 41: "GAME_USER_LOSES",
    42: "GAME_DRAW", 48: "GAME_CHECK_USER", 59: "GAME_WAIT_FIRST", 60: "GAME_WAIT_LATER",
    62: "GAME_CHECK_ENGINE", 94: "GAME_ENGINE_MATES", 95: "GAME_USER_MATES",
    97: "GAME_STALEMATE", 99: "GAME_THINKING_FIRST", 100: "GAME_THINKING_LATER",
    121: "GAME_PAWN_SIXTH_USER", 122: "GAME_PAWN_SIXTH_ENGINE", 125: "GAME_QUIET_USER",
    126: "GAME_QUIET_ENGINE", 131: "WELCOME_FIRST", 132: "WELCOME_FEW", 133: "WELCOME_SOME",
    134: "WELCOME_MANY", 147: "GREET_MORNING", 148: "GREET_DAY", 149: "GREET_AFTERNOON",
    150: "GREET_EVENING", 151: "DEAR_MR_MALE", 152: "MR_MALE", 153: "DEAR_MR_FEMALE",
    154: "MR_FEMALE", 155: "OLD_BOY_MALE", 156: "OLD_BOY_FEMALE", 183: "ANA_MATE_SOON",
    184: "ANA_MATE_IN", 255: "PROGRAM_NAME",
}
COLOURS = ["WHITE", "BLACK"]


def symbol_name(n):
    if n in NAMES:
        return NAMES[n]
    if 271 <= n <= 302:
        return "SIDE_%s_%d" % (COLOURS[(n - 271) // 16], (n - 271) % 16)
    for base, prefix in ((303, "PIECE"), (399, "THE_PIECE"), (495, "YOUR_PIECE"),
                         (591, "HIS_PIECE")):
        if base <= n < base + 96:
            return "%s_%s_%d" % (prefix, PIECES[(n - base) // 16].upper(), (n - base) % 16)
    if 687 <= n <= 878:
        colour = COLOURS[(n - 687) // 96]
        rest = (n - 687) % 96
        return "COLOR_PIECE_%s_%s_%d" % (colour, PIECES[rest // 16].upper(), rest % 16)
    if 879 <= n <= 884:
        return "PIECE_MOVE_%s" % PIECES[n - 879].upper()
    if 1 <= n <= 31:
        return "COACH_%d" % n
    if 32 <= n <= 139:
        return "GAME_%d" % n
    if 157 <= n <= 242 or n == 885:
        return "ANA_%d" % n
    return "CHAT_%d" % n


def quote(text):
    return '"' + text.replace('"', '\\"') + '"'


def strings_file(entries, title):
    lines = ["// %s: the English wording of the talking opponent's %s channel." % (title, title),
             "// Made by scripts/make-talk-data.py.", 'AUTHOR = "Ardenix";', ""]
    for n in sorted(entries):
        lines.append(symbol_name(n) + " {")
        for text in entries[n]:
            lines.append("    %s;" % quote(text))
        lines.append("}")
    return "\n".join(lines) + "\n"


def general_entries():
    entries = dict(GENERAL)
    for side in range(2):
        for case in range(16):
            entries[271 + 16 * side + case] = [["white", "black"][side].capitalize()]
    for t, piece in enumerate(PIECES):
        for case in range(16):
            entries[303 + 16 * t + case] = [piece]
            entries[399 + 16 * t + case] = ["the " + piece]
            entries[495 + 16 * t + case] = ["your " + piece]
            entries[591 + 16 * t + case] = ["my " + piece]
            entries[687 + 16 * t + case] = ["the white " + piece]
            entries[783 + 16 * t + case] = ["the black " + piece]
        entries[879 + t] = [PIECE_MOVES[t]]
    return entries


def scramble(text):
    data = text.encode("latin-1")
    return b"ARDXTLK1" + bytes(b ^ ((0x5A + 37 * i) & 0xFF) for i, b in enumerate(data))


# Situations with a recording, and the number of their speech file.
RECORDED = [0, 36, 37, 38, 39, 40, 41, 42, 43, 44, 48, 62, 94, 95, 97, 99, 127, 131, 132,
            133, 134]
ECO_COMMENTS = [("B20-B99", 1, "The Sicilian Defence, a fighting choice."),
                ("C60-C99", 2, "The Spanish Game, a classic."),
                ("A00-A99, D00-D99, E00-E99", 3, "A closed opening, let us manoeuvre."),
                ("B00-B19, C00-C59", 4, "An open game, the pieces come out quickly.")]


def recorded_text(n):
    if n == 0:
        return "This is the voice of Ardenix."
    wording = GENERAL.get(n) if 131 <= n <= 134 else GAME.get(n)
    text = wording[0].replace("_Greet , ", "Hello, ").replace("_Greet", "Hello")
    for word in ("_Quarn", "_Mr _SurName", "_ChristName", "_DearMr", "_OldBoy"):
        text = text.replace(word, "Ardenix" if word == "_Quarn" else "friend")
    return text.replace(" .", ".").replace(" !", "!").replace(" ?", "?").replace(" ,", ",")


def talk_file():
    lines = ['AUTHOR = "Ardenix";']
    for n in RECORDED:
        lines.append('%s { %s, %d; }' % (symbol_name(n), quote(recorded_text(n)), 1000 + n))
    return "\n".join(lines) + "\n"


def eco_file():
    lines = ["%s { %s, %d; }" % (codes, quote(text), number)
             for codes, number, text in ECO_COMMENTS]
    return "\n".join(lines) + "\n"


def speak(text, path):
    with tempfile.TemporaryDirectory() as scratch:
        raw = os.path.join(scratch, "raw.wav")
        subprocess.run(["espeak-ng", "-v", "en", "-w", raw, text], check=True)
        subprocess.run(["sox", raw, "-r", "16000", "-c", "1", "-b", "16", path], check=True)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def main():
    chatter = os.path.join(ROOT, "Chatter")
    symbols = ",\n".join("    " + symbol_name(n) for n in range(LAST_SYMBOL + 1))
    write(os.path.join(chatter, "ChatDefs.inc"),
          "// The situations of the talking opponent; a symbol's number is its position.\n"
          "enum {\n" + symbols + "\n};\n")
    english = os.path.join(chatter, "English")
    write(os.path.join(english, "coach.strings"),
          strings_file({n: [t] for n, t in COACH.items()}, "coach"))
    write(os.path.join(english, "game.strings"), strings_file(GAME, "game"))
    write(os.path.join(english, "general.strings"), strings_file(general_entries(), "general"))
    write(os.path.join(english, "analysis.strings"), strings_file(ANALYSIS, "analysis"))
    talk = os.path.join(ROOT, "Talk")
    write(os.path.join(talk, "talk.cht"), scramble(talk_file()))
    write(os.path.join(talk, "ecosnd.cht"), scramble(eco_file()))
    if "--recordings" in sys.argv:
        os.makedirs(os.path.join(talk, "TALK"), exist_ok=True)
        os.makedirs(os.path.join(talk, "ECO"), exist_ok=True)
        for n in RECORDED:
            speak(recorded_text(n), os.path.join(talk, "TALK", "%d.wav" % (1000 + n)))
        for _, number, text in ECO_COMMENTS:
            speak(text, os.path.join(talk, "ECO", "%d.wav" % number))


if __name__ == "__main__":
    main()
