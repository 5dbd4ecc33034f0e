#!/usr/bin/env python3
"""The board import's work grows with the board, not with its square: `nyxor-author import` on
generated boards of N and 4N locations (each with its taxi, bus and landmark cells), its work
counted by callgrind as the instructions run inside the check and import (BoardCheck::Run), not
timed. A linear import does four times the work on the board four times as large (a hash of the
connections, n log n at most); a scan of every connection for each new one does sixteen times.

  import_work.py --author NYXOR_AUTHOR --resources RESOURCE_DIR [--rows N] [--most RATIO]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

COLUMNS = ("Ortspunkt,Verbindungen_Taxi,Verbindungen_Bus,Verbindungen_Ubahn,Verbindungen_Schiff,"
           "Sehenswürdigkeit,Kontrollpunkt,PosX,PosY,Startpunkt,Treffpunkt,Detektivstart")


def board(n, width=50):
    """A sound board of n locations on a grid `width` wide: taxi links to the four neighbours,
    a bus every third location, a landmark every seventh, starts and checkpoints spread out."""
    rows = [COLUMNS]
    height = max(1, n // width)
    for i in range(1, n + 1):
        r, c = (i - 1) // width, (i - 1) % width
        taxi = [j for j, ok in ((i - 1, c > 0), (i + 1, c < width - 1 and i < n), (i - width, r > 0), (i + width, i + width <= n)) if ok]
        bus = [j for j in (i - 3, i + 3) if 1 <= j <= n] if i % 3 == 0 else []
        cell = lambda ids: '"' + ",".join(map(str, ids)) + ',"' if ids else ""
        landmark = str((i // 7) % 16 + 1) if i % 7 == 0 else "-1"
        flag = lambda on: "True" if on else "False"
        rows.append(",".join([str(i), cell(taxi), cell(bus), "", "", landmark, flag(i % 97 == 0),
                              '"%d"' % (20 + c * 3900 // width), '"%d"' % (20 + r * 2900 // height),
                              flag(i % 101 == 1), "False", flag(i % 103 == 2)]))
    return "\n".join(rows) + "\n"


def work(author, resources, n, folder):
    """The instructions run in BoardCheck::Run by `nyxor-author import` on a board of n locations."""
    data = os.path.join(folder, str(n), "data")
    os.makedirs(data)
    for name in ("Landmarks.txt", "MapScales.txt"):
        shutil.copy(os.path.join(resources, "data", name), data)
    with open(os.path.join(data, "SpielPlanHM.txt"), "w", encoding="utf-8") as f:
        f.write(board(n))
    run = subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=BoardCheck::Run*",
                          "--callgrind-out-file=" + os.path.join(folder, "callgrind.%d" % n), author, "--resources",
                          os.path.dirname(data), "import"], capture_output=True, text=True, timeout=600)
    if run.returncode != 0 or "The board is sound: %d locations" % n not in run.stdout:
        sys.exit("nyxor-author import on %d locations did not find the board sound:\n%s%s" % (n, run.stdout, run.stderr[-2000:]))
    counted = re.search(r"Collected : (\d+)", run.stderr)
    if not counted:
        sys.exit("callgrind reported no count:\n" + run.stderr[-2000:])
    return int(counted.group(1))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--author", required=True)
    p.add_argument("--resources", required=True)
    p.add_argument("--rows", type=int, default=500)
    p.add_argument("--most", type=float, default=4.8, help="the most work per location that the board 4x as large may take, as a ratio")
    a = p.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("valgrind is missing (scripts/install-deps.sh installs it)")
    with tempfile.TemporaryDirectory() as folder:
        small = work(a.author, a.resources, a.rows, folder)
        large = work(a.author, a.resources, 4 * a.rows, folder)
    ratio = large / small
    print("import work: %d locations %d instructions, %d locations %d instructions: %.2f times for 4 times the board"
          % (a.rows, small, 4 * a.rows, large, ratio))
    if ratio > a.most:
        sys.exit("the import's work grows faster than the board: %.2f times the work for 4 times the locations (at most %.2f)"
                 % (ratio, a.most))


if __name__ == "__main__":
    main()
