#!/usr/bin/env python3
"""Paired, interleaved whole-process runs of `stadium-table import --yes` of every capacity
against a yardstick: another command, or another build's import.

Every import changes the folder, so each import side works on a copy of its own (made before
the runs, untimed) with two tables of its own that it alternates: one adds 1 to every
capacity, the next takes it away again, each carrying the Check of the records it changes.
Every timed import therefore checks and writes every record, and its folder is as it was
after every second run. Before each run, what the runs before wrote is put on the disk
(`sync`, untimed); the order within a pair alternates (A B, B A, ...), and the ratio is taken
pair by pair.

    write_path_runs.py --folder SAMPLE --tool STADIUM_TABLE --state DIR
                       [--dry-run | --command 'CMD ...']
                       (--vs-command 'CMD ...' | --vs-tool STADIUM_TABLE --vs-state DIR)
                       [--runs N] [--scratch DIR] [--clear DIR]

With --dry-run, A's imports are dry runs of the first table; with --command, A is that command
instead of an import, on the folder and change-set the import side prepared (below). A side's
DIR becomes its XDG_STATE_HOME and is emptied before the runs, as is each --clear
DIR (a folder the yardstick fills). In either command, {folder} stands for the import
side's copy of the folder and {changeset} for the size in bytes of the change-set that its
untimed imports wrote. Figures: median (lowest-highest) of the runs, wall-clock.
"""
import argparse
import csv
import os
import shlex
import shutil
import statistics
import subprocess
import time


def write_table(exported, out, delta):
    with open(exported, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f))
    capacity = rows[0].index("Capacity")
    for row in rows[1:]:
        row[capacity] = str(int(row[capacity]) + delta)
    with open(out, "w", newline="", encoding="utf-8-sig") as f:
        csv.writer(f, lineterminator="\n").writerows(rows)


def empty(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)


class ImportSide:
    def __init__(self, name, tool, state, sample, scratch, dry_run=False):
        self.tool, self.state, self.dry_run = tool, state, dry_run
        self.folder = os.path.join(scratch, name, "data")
        shutil.rmtree(os.path.join(scratch, name), ignore_errors=True)
        shutil.copytree(sample, self.folder)
        empty(state)
        self.env = dict(os.environ, XDG_STATE_HOME=os.path.abspath(state))
        self.tables = []
        for delta in (1, -1):  # each table made from the folder as the one before left it
            exported = os.path.join(scratch, name, "exported.csv")
            with open(exported, "wb") as out:
                subprocess.run([tool, "export", self.folder], stdout=out, check=True)
            table = os.path.join(scratch, name, "plus.csv" if delta > 0 else "minus.csv")
            write_table(exported, table, delta)
            self.tables.append(table)
            self.run_untimed()
        self.next = 0
        self.changeset = self.changeset_bytes()
        empty(state)  # the runs start from an empty history

    def argv(self):
        how = "--dry-run" if self.dry_run else "--yes"
        return [self.tool, "import", how, self.folder, self.tables[self.next]]

    def run_untimed(self):
        table = len(self.tables) - 1
        subprocess.run([self.tool, "import", "--yes", self.folder, self.tables[table]],
                       stdout=subprocess.DEVNULL, env=self.env, check=True)

    def changeset_bytes(self):
        paths = [os.path.join(root, name) for root, _, names in os.walk(self.state)
                 for name in names if name.endswith(".changeset")]
        newest = max(paths, key=lambda path: os.stat(path).st_mtime_ns, default=None)
        return os.stat(newest).st_size if newest else 0

    def ran(self):
        if not self.dry_run:  # a dry run leaves the folder as the first table expects it
            self.next = 1 - self.next


class CommandSide:
    def __init__(self, argv):
        self._argv = argv
        self.env = dict(os.environ)

    def argv(self):
        return self._argv

    def ran(self):
        pass


def timed(side):
    os.sync()
    argv = side.argv()
    with open(os.devnull, "wb") as null:
        start = time.perf_counter_ns()
        process = subprocess.Popen(argv, stdout=null, env=side.env)
        _, status, usage = os.wait4(process.pid, 0)
        wall = (time.perf_counter_ns() - start) / 1e9
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise SystemExit(f"{shlex.join(argv)} exited {process.returncode}")
    side.ran()
    return wall, usage.ru_utime + usage.ru_stime


def spread(values, unit=""):
    scale, unit = (1e3, " ms") if unit == "s" else (1, unit)
    m, lo, hi = (scale * v for v in (statistics.median(values), min(values), max(values)))
    return f"{m:.3g}{unit} ({lo:.3g}-{hi:.3g})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--folder", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--state", required=True)
    parser.add_argument("--dry-run", action="store_true")
    parser.add_argument("--command")
    parser.add_argument("--vs-command")
    parser.add_argument("--vs-tool")
    parser.add_argument("--vs-state")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--scratch", default="/tmp/write_path_runs")
    parser.add_argument("--clear", action="append", default=[])
    args = parser.parse_args()

    a = ImportSide("a", args.tool, args.state, args.folder, args.scratch, args.dry_run)

    def command(text):
        return CommandSide([word.format(folder=a.folder, changeset=a.changeset)
                            for word in shlex.split(text)])

    if args.vs_tool:
        b = ImportSide("b", args.vs_tool, args.vs_state, args.folder, args.scratch)
    else:
        b = command(args.vs_command)
    if args.command:
        a = command(args.command)
    for folder in args.clear:
        empty(folder)
    for label, side in (("A", a), ("B", b)):
        if isinstance(side, ImportSide):
            print(f"{label}: XDG_STATE_HOME={side.state}", shlex.join(side.argv()[:4]), "TABLE")
        else:
            print(f"{label}:", shlex.join(side.argv()))
    print("load average at the start:", " / ".join(f"{x:.2f}" for x in os.getloadavg()))
    timed(a), timed(b)  # one pair not counted
    walls_a, walls_b, ratios, cpus_a, cpus_b = [], [], [], [], []
    for run in range(args.runs):
        first, second = (a, b) if run % 2 == 0 else (b, a)
        got = {id(first): timed(first), id(second): timed(second)}
        (wa, ca), (wb, cb) = got[id(a)], got[id(b)]
        walls_a.append(wa), walls_b.append(wb), cpus_a.append(ca), cpus_b.append(cb)
        ratios.append(wa / wb)
    print("load average at the end:  ", " / ".join(f"{x:.2f}" for x in os.getloadavg()))
    print(f"{args.runs} pairs; median (lowest-highest)")
    print("A wall:", spread(walls_a, "s"), " cpu:", spread(cpus_a, "s"))
    print("B wall:", spread(walls_b, "s"), " cpu:", spread(cpus_b, "s"))
    print("A/B, pair by pair:", spread(ratios, "x"))


if __name__ == "__main__":
    main()
