"""The tactics scene: a tactics run dealt out, judged and timed by the server, written from the
records' layouts.

The tasks come from the file of --tactics-tasks (payloads/tactics-tasks.txt unless named), one
task a line: the task game in its buffer
form as hexadecimal digits, then each accepted first move as FROM,TO,PROMOTION (square numbers
file * 8 + rank). The server keeps the solutions: an answer counts only when its move is one of
them and the server's own measure of the time since the task went out stays within the task
time; the thinking time the client reports is never believed.

Handled messages (routed 1000, each reported):
  800  the client asks for a run ("TACTICS 800"): granted with the run's parameters
  801  the client gives up ("TACTICS 801"): the run ends
  802  the next task, please ("TACTICS 802"): the next task (804), or the results (805) when
       none is left or the run's time is used up
  803  an answer ("TACTICS 803 solved|failed claimed=C measured=M"): judged; then the next task
       or the results, as for 802

Steps:
  tactics-start   the server starts a run (806) with the run's parameters

Options: --tactics-tasks FILE, --tactics-total SECONDS (300), --tactics-task-time SECONDS (60),
--tactics-skew SECONDS (0: added to the server's measure of every answer, as a slow answer
would take).
"""

import os
import struct
import time

import scenes
import wire

SERVER_ID = 1
# The server's two values of the results: a rating and the count of tasks it dealt out.
RATING_BASE = 1500
# The two tasks of a run when no file is named (made by the tactics tests from the program's own
# task games): White's queen to d8, and Black's queen to d1.
TASKS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'payloads',
                     'tactics-tasks.txt')
# Hundredths a correct answer may take beyond the task time on its way to the server.
TRANSIT_HUNDREDTHS = 100


@scenes.option
def add_options(parser):
    parser.add_argument('--tactics-tasks', default=TASKS, help='file of the run\'s tasks')
    parser.add_argument('--tactics-total', type=int, default=300)
    parser.add_argument('--tactics-task-time', type=int, default=60)
    parser.add_argument('--tactics-skew', type=float, default=0.0)


def i32(value):
    return struct.pack('<i', value)


def block(data):
    return i32(len(data)) + data


def report(line):
    print(line, flush=True)


def read_tasks(path):
    tasks = []
    if not path or not os.path.exists(path):
        return tasks
    with open(path) as source:
        for line in source:
            fields = line.split()
            if not fields:
                continue
            solutions = [tuple(int(part) for part in field.split(',')) for field in fields[1:]]
            tasks.append((bytes.fromhex(fields[0]), solutions))
    return tasks


class Run:
    """One client's run: the tasks still to come, the open task and the server's counters."""

    def __init__(self, options):
        self.options = options
        self.tasks = read_tasks(options.tactics_tasks)
        self.next_task = 0
        self.open = None
        self.sent_at = 0.0
        self.solved = 0
        self.failed = 0
        self.solved_time = 0
        self.used_time = 0
        self.over = False

    def params(self):
        return block(i32(self.options.tactics_total) + i32(self.options.tactics_task_time)
                     + i32(0))

    def task_hundredths(self):
        return self.options.tactics_task_time * 100

    def judge(self, move):
        """Counts the open task's answer by the server's clock; True when it was solved."""
        measured = int((time.monotonic() - self.sent_at + self.options.tactics_skew) * 100)
        solved = any(matches(solution, move) for solution in self.open[1])
        solved = solved and measured <= self.task_hundredths() + TRANSIT_HUNDREDTHS
        if solved:
            self.solved += 1
            self.solved_time += measured
            self.used_time += measured
        else:
            self.failed += 1
            self.used_time += min(measured, self.task_hundredths())
        self.open = None
        return solved, measured

    def results(self):
        counters = (i32(self.solved) + i32(self.failed) + i32(self.solved_time)
                    + i32(self.used_time) + i32(RATING_BASE + 10 * self.solved - 10 * self.failed)
                    + i32(self.solved + self.failed))
        return block(block(self.params() + counters))


def matches(solution, move):
    """The same squares and, for a promotion, the same piece; no squares never match."""
    if move[0] == 0 and move[1] == 0:
        return False
    return solution[:2] == move[:2] and (solution[2] == 0 or solution[2] == move[2])


def run_of(session):
    run = getattr(session, 'tactics_run', None)
    if run is None:
        run = Run(session.options)
        session.tactics_run = run
    return run


def read_answer(payload):
    """The move of a session game action carrying a server-move record: (from, to, promotion)."""
    # index, fourth, session id, reference move, two spares, kind, value, session number
    if len(payload) < 4 * 3 + 4 + 4 * 2 + 4 * 2 + 4 + 3:
        return None
    kind = struct.unpack_from('<i', payload, 24)[0]
    if kind != 5:
        return None
    return tuple(payload[36:39]), struct.unpack_from('<i', payload, 39)[0]


async def send_routed(session, sub_type, payload):
    await session.send(wire.Message(1000, SERVER_ID, 0, payload, sub_type=sub_type))


async def deal(session, run):
    """The next task, or the results when the run is over."""
    budget_used = run.used_time >= run.options.tactics_total * 100
    if run.over:
        return
    if run.next_task >= len(run.tasks) or budget_used:
        run.over = True
        report('TACTICS 805 solved=%d failed=%d' % (run.solved, run.failed))
        await send_routed(session, 805, run.results())
        return
    run.open = run.tasks[run.next_task]
    run.next_task += 1
    run.sent_at = time.monotonic()
    report('TACTICS 804 task=%d' % run.next_task)
    await send_routed(session, 804, run.open[0])


@scenes.step('tactics-start')
async def tactics_start(session, argument):
    await send_routed(session, 806, run_of(session).params())


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    payload = message.payload or b''
    if message.sub_type not in (800, 801, 802, 803):
        if EARLIER_ROUTED is not None:
            return await EARLIER_ROUTED(session, message)
        return None
    run = run_of(session)
    if message.sub_type == 800:
        report('TACTICS 800')
        await send_routed(session, 800, run.params())
    elif message.sub_type == 801:
        report('TACTICS 801')
        run.over = True
    elif message.sub_type == 802:
        report('TACTICS 802')
        if run.open is None:
            await deal(session, run)
    elif message.sub_type == 803:
        answer = read_answer(payload)
        if run.open is None or answer is None:
            report('TACTICS 803 refused')
            return None
        move, claimed = answer
        solved, measured = run.judge(move)
        report('TACTICS 803 %s claimed=%d measured=%d' % ('solved' if solved else 'failed',
                                                          claimed, measured))
        await deal(session, run)
    return None
