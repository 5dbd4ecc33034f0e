#!/usr/bin/env python3
"""Prints the app's costs beside the minimal program's (nyxor-floor), measured in the same run.

    table.py BUILD_DIR [--runs N] [--quick]

Run it under a display (bench/run-floor-table.sh starts Xvfb and builds what it needs). Every
figure is the median of N runs (5 by default); the ratio is the app's figure over the minimal
program's. --quick shortens the idle measurements (for a first look, not for the record).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def status_kib(pid, field):
    """A field of /proc/PID/status in KiB (VmHWM, VmRSS), or None when the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Program:
    """A program started with pipes on its standard input and output."""

    def __init__(self, argv):
        self.prefs = tempfile.NamedTemporaryFile(prefix="nyxor-floor-", suffix=".sqlite", delete=False).name
        os.unlink(self.prefs)
        if os.path.basename(argv[0]) == "nyxor":
            argv = argv + ["--prefs", self.prefs]
        self.begin = time.monotonic()
        self.p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, line):
        """Sends one command line; its answer."""
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise RuntimeError(f"{line!r} answered {answer!r}")
        return answer

    def finish(self, stop=False):
        if stop:
            self.p.terminate()
        try:
            self.p.stdin.close()
        except OSError:
            pass
        self.p.wait(timeout=60)
        if os.path.exists(self.prefs):
            os.unlink(self.prefs)


def start_time(argv, commands):
    """Seconds from the start until every command was answered."""
    prog = Program(argv)
    try:
        for c in commands:
            prog.ask(c)
        return time.monotonic() - prog.begin
    finally:
        prog.finish()


def idle(argv, settle, span):
    """Processor ms per second while left alone after `settle` s, and the resident MiB then."""
    prog = Program(argv)
    try:
        time.sleep(settle)
        c0, t0 = cpu_seconds(prog.p.pid), time.monotonic()
        time.sleep(span)
        c1, t1 = cpu_seconds(prog.p.pid), time.monotonic()
        rss = status_kib(prog.p.pid, "VmRSS") / 1024
        peak = status_kib(prog.p.pid, "VmHWM") / 1024
        return (c1 - c0) / (t1 - t0) * 1000, rss, peak
    finally:
        prog.finish(stop=True)


def startup_path_peak(app):
    """Peak resident MiB of the program as a player starts it: the logos, the warning accepted,
    the main menu shown and settled."""
    prog = Program([app, "--script", "-"])
    try:
        prog.ask("seconds 4")
        prog.ask("expect-visible AcceptButton")
        prog.ask("click AcceptButton")
        prog.ask("frames 2")
        scene = prog.ask("get-scene")
        if "main" not in scene.lower():
            raise RuntimeError(f"the main menu did not open ({scene})")
        prog.ask("seconds 1")
        return status_kib(prog.p.pid, "VmHWM") / 1024
    finally:
        prog.finish()


def google_bench(binary, name_filter, extra_env=None):
    env = dict(os.environ, **(extra_env or {}))
    out = subprocess.run([binary, f"--benchmark_filter={name_filter}", "--benchmark_format=json"],
                         capture_output=True, text=True, env=env, check=True).stdout
    return json.loads(out)["benchmarks"]


def board_frame(build):
    rows = google_bench(f"{build}/bench/frontend_bench", "DetectivesBoardFrame/orbit:1/")
    median = next(r for r in rows if r.get("aggregate_name") == "median")
    return median["real_time"], median.get("update_median_ms", median.get("update_ms"))


def floor_frame(floor, size=None):
    argv = [floor, "--bench-frames", "600"] + (["--size", size] if size else [])
    out = subprocess.run(argv, capture_output=True, text=True, check=True).stdout.split()
    return float(out[1])


def rules(build):
    rows = google_bench(f"{build}/bench/rules_bench", "BM_DistanceSearch$|BM_MovementAnalysisCompute")
    by = {r["name"]: r for r in rows}
    to_us = {"ns": 1e-3, "us": 1, "ms": 1e3}
    def us(name):
        r = by[name]
        return r["real_time"] * to_us[r["time_unit"]]
    return us("BM_DistanceSearch"), us("BM_MovementAnalysisCompute")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--quick", action="store_true")
    a = ap.parse_args()
    app = os.path.abspath(f"{a.build}/src/app/nyxor")
    if not os.path.exists(app):
        app = os.path.abspath(f"{a.build}/nyxor")
    floor = os.path.abspath(f"{a.build}/bench/nyxor-floor")
    settle, span = (2, 3) if a.quick else (3, 6)

    figures = {k: ([], []) for k in
               ["first", "settled", "idle_main", "idle_warning", "peak", "steady", "frame"]}
    logic, search, analysis = [], [], []
    for run in range(a.runs):
        print(f"run {run + 1} of {a.runs} (load average {os.getloadavg()[0]:.1f})", file=sys.stderr)
        figures["first"][0].append(1000 * start_time([floor, "--script", "-"], ["frames 1"]))
        figures["first"][1].append(1000 * start_time([app, "--scene", "Startup", "--script", "-"], ["frames 1"]))
        # The minimal program has nothing to settle: its first frame is its settled screen.
        figures["settled"][0].append(figures["first"][0][-1])
        figures["settled"][1].append(1000 * start_time([app, "--scene", "main", "--script", "-"],
                                                       ["frames 1", "frames 30"]))
        cpu, rss, peak = idle([floor], settle, span)
        figures["idle_main"][0].append(cpu)
        figures["idle_warning"][0].append(cpu)
        figures["steady"][0].append(rss)
        figures["peak"][0].append(peak)
        cpu, rss, _ = idle([app, "--scene", "main"], settle, span)
        figures["idle_main"][1].append(cpu)
        figures["steady"][1].append(rss)
        cpu, _, _ = idle([app, "--scene", "WarningAboutAugmentedReality"], settle, span)
        figures["idle_warning"][1].append(cpu)
        figures["peak"][1].append(startup_path_peak(app))
        figures["frame"][0].append(floor_frame(floor))
        frame, update = board_frame(a.build)
        figures["frame"][1].append(frame)
        logic.append(update)
        s, an = rules(a.build)
        search.append(s)
        analysis.append(an)

    med = statistics.median
    rows = [
        ("start to first drawn frame, start-up scene", "first", "ms", 1.3),
        ("start to the main menu drawn and settled (`--scene main`)", "settled", "ms", 2.5),
        ("idle CPU on the main menu, per second", "idle_main", "ms", 2.0),
        ("idle CPU on the warning screen", "idle_warning", "ms", 2.0),
        ("peak resident memory, real start-up path to the main menu", "peak", "MiB", 1.5),
        ("steady memory on the main menu", "steady", "MiB", 1.4),
        ("detectives' board view, frame median", "frame", "ms", 1.5),
    ]
    print(f"load average at the end: {' '.join(f'{x:.1f}' for x in os.getloadavg())}; "
          f"median of {a.runs} runs")
    print()
    print("| figure | minimal program | app | ratio | target | met |")
    print("|---|---|---|---|---|---|")
    for title, key, unit, target in rows:
        base, appv = med(figures[key][0]), med(figures[key][1])
        # The minimal program waits for events and uses next to nothing when idle; a floor of a
        # fraction of a millisecond would make any ratio meaningless, so it counts as at least
        # 1 ms per second there (the app's idle figure is printed as it is).
        denom = max(base, 1.0) if key.startswith("idle") else base
        ratio = appv / denom if denom > 0 else float("inf")
        print(f"| {title} | {base:.1f} {unit} | {appv:.1f} {unit} | {ratio:.2f}x | ≤ {target}x | "
              f"{'yes' if ratio <= target else 'no'} |")
    for title, values, unit, target in [
        ("game logic update on the board view", logic, "ms", 0.3),
        ("distance search on the shipped board", search, "µs", 1.0),
        ("movement analysis over 10 black tickets, compute only", analysis, "µs", 50.0),
    ]:
        v = med(values)
        print(f"| {title} | — | {v:.3g} {unit} | — | ≤ {target} {unit} | {'yes' if v <= target else 'no'} |")


if __name__ == "__main__":
    main()
