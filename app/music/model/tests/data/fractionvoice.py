# The peer of the voice-rendering benchmark: the same fraction sums in python3's fractions
# module. A voice of notes is swung (eighths at odd subdivisions), stretched by two tempo
# changes and turned into milliseconds at tempo 125 in 4/4, with positions counted in beats.
# Prints the best time of one voice in seconds over the given number of runs.
import sys
import time
from fractions import Fraction as F

NOTES = int(sys.argv[1])
RUNS = int(sys.argv[2])
LENGTHS = [F(1, 8), F(1, 8), F(1, 4), F(1, 12), F(1, 12), F(1, 12), F(3, 8), F(1, 8), F(1, 16), F(1, 16)]
UNIT = 4
SUB = F(1, 8)  # a 4/4 bar in eight parts
SHIFT = F(100, 300) * SUB
CHANGES = [(F(8), F(16), F(1, 5)), (F(100), F(120), F(1, 2))]  # from, to (beats), factor
WHOLE_MS = 1920


def apply(change, length, position):
    start, end, factor = change
    stretch = factor + 1
    if start <= position < end:
        inside = (end - position) / UNIT
        return inside * stretch + (length - inside) if inside < length else length * stretch
    finish = position + length * UNIT
    if position < start < finish:
        inside = (min(finish, end) - start) / UNIT
        if length > inside:
            return inside * stretch + (length - inside)
    return length


def render():
    played = [LENGTHS[i % len(LENGTHS)] for i in range(NOTES)]
    position = F(0)
    for i in range(NOTES - 1):
        boundary = position + played[i] * UNIT
        if played[i] >= SUB and played[i + 1] >= SUB:
            q = boundary / UNIT / SUB
            if q.denominator == 1 and q.numerator % 2 == 1 and played[i + 1] > SHIFT:
                played[i] += SHIFT
                played[i + 1] -= SHIFT
        position += LENGTHS[i % len(LENGTHS)] * UNIT
    position = F(0)
    cursor = 0
    for i in range(NOTES):
        length = played[i]
        for change in CHANGES:
            length = apply(change, length, position)
        cursor += int(WHOLE_MS * length + F(1, 2))
        position += LENGTHS[i % len(LENGTHS)] * UNIT
    return cursor


best = None
for _ in range(RUNS):
    begin = time.perf_counter()
    render()
    spent = time.perf_counter() - begin
    best = spent if best is None else min(best, spent)
print("%.6f" % best)
