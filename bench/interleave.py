#!/usr/bin/env python3
"""Times one command for several builds of the game, interleaved round by round: every round runs
each build once, in an order that alternates from round to round, so that a machine that slows
down or speeds up over the run weighs on every build alike. Prints, per build, the minimum and
median wall time from start to exit, the median CPU time (user + system, which other work on a
shared machine disturbs less), and each build's ratio to the last one given.

  interleave.py --label TEXT [--runs N] [--warmup N] [--prepare SHELL] [--game-seconds S]
                COMMAND GAME [GAME ...]

COMMAND is one shell-free command line in which the word GAME stands for the binary; --prepare
runs (through the shell) before every run, outside the timing; with --game-seconds each line also
gives the game seconds the command plays per wall second (from the median).
"""
import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time


def run_once(argv):
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
                                       (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                       (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"interleave: {shlex.join(argv)} exited with {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--label", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--warmup", type=int, default=3)
    parser.add_argument("--prepare", default="")
    parser.add_argument("--game-seconds", type=float, default=0)
    parser.add_argument("command")
    parser.add_argument("games", nargs="+")
    args = parser.parse_args()

    commands = [[game if word == "GAME" else word for word in shlex.split(args.command)] for game in args.games]
    walls = [[] for _ in commands]
    cpus = [[] for _ in commands]
    for round_number in range(args.warmup + args.runs):
        order = list(range(len(commands)))
        if round_number % 2:
            order.reverse()
        for index in order:
            if args.prepare:
                subprocess.run(args.prepare, shell=True, check=True)
            wall, cpu = run_once(commands[index])
            if round_number >= args.warmup:
                walls[index].append(wall)
                cpus[index].append(cpu)

    names = ["this "] + [f"other{'' if len(commands) == 2 else n}" for n in range(1, len(commands))]
    last = len(commands) - 1
    for index, (wall, cpu) in enumerate(zip(walls, cpus)):
        line = (f"{args.label} [{names[index]}]: min {min(wall) * 1000:7.1f} ms, median "
                f"{statistics.median(wall) * 1000:7.1f} ms, CPU median {statistics.median(cpu) * 1000:7.1f} ms")
        if args.game_seconds:
            line += f", {args.game_seconds / statistics.median(wall):6.0f} game s per wall s"
        if index != last:
            line += (f"; ratio to {names[last].strip()}: min {min(wall) / min(walls[last]):.3f}, median "
                     f"{statistics.median(wall) / statistics.median(walls[last]):.3f}, CPU "
                     f"{statistics.median(cpu) / statistics.median(cpus[last]):.3f}")
        print(line, flush=True)


if __name__ == "__main__":
    sys.exit(main())
