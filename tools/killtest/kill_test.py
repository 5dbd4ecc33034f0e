#!/usr/bin/env python3
"""Kill test of the kept game, through the real program.

Plays whole games in the headless program, driven line by line on its standard input, as players
do (clicks and board taps). Before an action it may kill the program with SIGKILL at a random
moment of that action (also in the middle of the store's write), start it again on the same store,
continue the kept game from the main menu and compare the whole game state (clock, positions,
tickets, checkpoints, specials, the timeline's tickets, the screen) with the state before the
action or after it; then it plays on, to the game's end. Every result is printed; the exit code is
0 only when every kill left the state before or after its action and every game reached its end.

    kill_test.py --nyxor build/debug/src/app/nyxor [--kills 300] [--seed 1] [--store DIR] [--moments any|frames]

With --moments frames each kill falls between two frames of the action (the same for the same
seed, whatever the machine's load): the suite's short form. The default, any, kills at a random
time, also in the middle of the store's write; a failure it finds names the moment, and the same
action killed between its frames (or, for a write, the store's own tests) pins it down.

A state other than "before" is checked against the same action replayed on a copy of the store as
it was before the action: equal but for the location drawn for a checkpoint assigned in that
action (the continued game draws from the kept seed, the live game from the running generator).
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The fugitive's taxi route from his start (106 with the program's default seed), one per hour.
ROUTE = [92, 76, 77, 78, 79, 94, 93, 107, 106, 92, 90, 75, 73, 72, 50, 32, 31, 14, 13, 1, 15, 33, 32, 31]
CODE = ["9", "0", "7"]
FIELDS = ["m_fCurrClock", "m_iCurrentPlayer", "m_iCurrentNyxorPos", "m_NyxorLastPositions",
          "m_LastNyxorTransportations", "m_NyxorCheckpoints", "m_iNyxorBlackTicketCount", "m_iNyxorHeliCount",
          "m_iMrDoubleMove", "m_iDetective_OrtungCount", "m_iDetective_AnalyseCount", "m_iDetective_OldHMCount",
          "m_iDetective_MonumentCount", "m_bDetectiveUsedSpecialThisRound", "m_iLastKnownNyxorPos",
          "m_iNyxorLastShowClock", "m_bDoubleTicket", "m_bShownShowYourSelf", "m_bJustReachedCheckpoint"]
# The detectives' screens that a continued game opens as they were left (see KeptGame).
DETECTIVE_SCREENS = {"DetectiveGiveTo", "Detective", "NyxorShowYourSelf", "NyxorReachedTP"}


class Program:
    """One run of the headless program on the store, answering one line per command."""

    def __init__(self, nyxor, store):
        self.p = subprocess.Popen([nyxor, "--headless", "--script", "-", "--scene", "main", "--prefs", store,
                                   "--lang", "English"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline()
        if not answer:
            raise RuntimeError("the program ended at: " + line)
        return answer.rstrip("\n")

    def run(self, lines):
        for line in lines:
            answer = self.ask(line)
            if answer.startswith("fail"):
                raise RuntimeError(line + " -> " + answer)

    def send_all(self, lines):
        """Writes the lines without waiting for their answers."""
        self.p.stdin.write("".join(l + "\n" for l in lines))
        self.p.stdin.flush()

    def value(self, typ, field):
        answer = self.ask("get %s %s" % (typ, field))
        if not answer.startswith("ok "):
            raise RuntimeError("get %s %s -> %s" % (typ, field, answer))
        return json.loads(answer[3:])

    def panel(self):
        return self.value_of("get-panel")["current"]

    def value_of(self, command):
        answer = self.ask(command)
        return json.loads(answer[3:])

    def visible(self, name):
        return self.ask("expect-visible " + name) == "ok"

    def state(self):
        s = {f: self.value("GameData", f) for f in FIELDS}
        s["panel"] = self.panel()
        s["over"] = self.value("GameData", "m_GameOver")
        return s

    def kill(self):
        try:
            os.kill(self.p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.p.wait()
        self.p.stdout.close()
        try:
            self.p.stdin.close()
        except BrokenPipeError:
            pass

    def close(self):
        try:
            self.p.stdin.close()
        except BrokenPipeError:
            pass
        self.p.wait(timeout=60)


def next_action(prog):
    """The commands of the next player action for the screen on show, or None at the game's end."""
    panel = prog.panel()
    if panel == "Main":
        return ["click Main_Continue" if prog.visible("Main_Continue") else "click Main_Players_4to5", "frames 40"]
    if panel == "NyxorCode":
        state = prog.value("GUIfunc", "m_State")
        keys = ["click Code_" + d for d in CODE]
        if state in ("Set", "Repeat"):
            return keys + ["click Code_Ok", "frames 5"]
        return keys + ["frames 30"]
    if panel in ("NyxorSecret", "NyxorSecretReminder"):
        return ["click NyxorSecret_Continue", "frames 30"]
    if panel == "Nyxor":
        lines = []
        if prog.value_of("get-panel")["additional"].count("NyxorAskARNOT"):
            lines += ["click AskAR_Ok", "frames 30"]
        move = len(prog.value("GameData", "m_NyxorLastPositions")) - 1
        return lines + ["click Ticket_Taxi", "frames 30", "tap-waypoint %d" % ROUTE[move], "frames 5",
                        "click Nyxor_EndTurn", "frames 30"]
    if panel == "DetectiveGiveTo":
        return ["click GiveTo_Start", "frames 40"]
    if panel == "Detective":
        return ["click Det_Done", "frames 30"]
    if panel == "NyxorShowYourSelf":
        return ["click Show_Continue", "frames 30"]
    if panel == "NyxorReachedTP":
        return ["click ReachedTP_Continue", "frames 30"]
    if panel == "GameOver":
        return None
    raise RuntimeError("no player action for the screen " + panel)


def expected_after_continue(state):
    """The state as a continued game shows it: the fugitive's turn opens at his code pad."""
    s = dict(state)
    if s["m_iCurrentPlayer"] == 0:
        s["panel"] = "NyxorCode"
    elif s["panel"] not in DETECTIVE_SCREENS:
        s["panel"] = "Detective"
    return s


def differences(a, b, ignore_new_checkpoints=False):
    out = []
    for key in sorted(set(a) | set(b)):
        va, vb = a.get(key), b.get(key)
        if key == "m_NyxorCheckpoints" and ignore_new_checkpoints and va and vb and len(va) == len(vb):
            va = [dict(c, m_iWaypointId=(c["m_iWaypointId"] != -1)) for c in va]
            vb = [dict(c, m_iWaypointId=(c["m_iWaypointId"] != -1)) for c in vb]
        if va != vb:
            out.append("%s: %s != %s" % (key, json.dumps(va), json.dumps(vb)))
    return out


def continue_game(nyxor, store):
    """A new program on the store, continued from the main menu; it and its state."""
    prog = Program(nyxor, store)
    prog.run(["frames 30"])
    if not prog.visible("Main_Continue"):
        return prog, None
    if prog.visible("AlertButton1"):
        raise RuntimeError("an alert is up at the start: the kept game was set aside")
    prog.run(["click Main_Continue", "frames 40"])
    return prog, prog.state()


def replayed_after(nyxor, store_copy, action):
    """The state after `action` replayed on a copy of the store as it was before it."""
    prog, state = continue_game(nyxor, store_copy)
    try:
        if state is None:
            return None
        # The action was chosen for the screen before; a continued game of the fugitive starts at
        # his pad, so his login comes first.
        if state["panel"] == "NyxorCode" and not action[0].startswith("click Code_"):
            prog.run(next_action(prog))
            if prog.panel() in ("NyxorSecret", "NyxorSecretReminder") and not action[0].startswith("click NyxorSecret"):
                prog.run(next_action(prog))
        # The same player action for the screen now on show (a question the live game had up, such
        # as the AR one, is not asked again after a continue).
        prog.run(next_action(prog))
        return prog.state()
    finally:
        prog.kill()


def hot_journal(store):
    return os.path.exists(store + "-journal") and os.path.getsize(store + "-journal") > 0


def play(nyxor, folder, rng, kills_wanted, game_number, log, moments="any"):
    """One game from a fresh store to its end, with kills; the results."""
    store = os.path.join(folder, "game%d" % game_number, "settings.sqlite")
    os.makedirs(os.path.dirname(store), exist_ok=True)
    results = {"kills": 0, "before": 0, "after": 0, "in_write": 0, "failures": 0, "ending": None}
    prog = Program(nyxor, store)
    prog.run(["frames 30"])
    actions = 0
    while True:
        action = next_action(prog)
        if action is None:
            break
        actions += 1
        if actions > 400:
            raise RuntimeError("the game does not end")
        # Kills before the code is set find nothing to keep: a few of them, most once a game runs.
        kept = prog.panel() not in ("Main",) and prog.value("GUIfunc", "m_State") == "Login"
        kill = results["kills"] < kills_wanted and rng.random() < (0.5 if kept else 0.15)
        if not kill:
            prog.run(action)
            continue
        before = prog.state()
        copy = store + ".before"
        shutil.copyfile(store, copy)
        if os.path.exists(store + "-journal"):
            shutil.copyfile(store + "-journal", copy + "-journal")
        if moments == "frames":
            # A moment of the action that the same seed meets again: after any of its frames
            # (each "frames N" taken one frame at a time), the whole action included.
            steps = [l for line in action for l in (["frames 1"] * int(line.split()[1])
                                                     if line.startswith("frames ") else [line])]
            done = rng.randint(0, len(steps))
            prog.run(steps[:done])
            moment = "after %d of its %d steps" % (done, len(steps))
            prog.kill()
        else:
            # A random moment of the action: at once, within its first frames, or anywhere in it,
            # also in the middle of the store's write.
            delay = rng.choice([0.0, rng.uniform(0, 0.01), rng.uniform(0, 0.05), rng.uniform(0, 0.4)])
            prog.send_all(action)
            time.sleep(delay)
            moment = "after %.3f s" % delay
            prog.kill()
        results["kills"] += 1
        in_write = hot_journal(store)
        results["in_write"] += in_write
        prog, after = continue_game(nyxor, store)
        where = "kill %d of game %d during %s %s%s" % (results["kills"], game_number, action[0], moment,
                                                        " (a write under way)" if in_write else "")
        if after is None:
            # Nothing kept yet: only before the code was set.
            if before["panel"] in ("Main", "NyxorCode") and len(before["m_NyxorLastPositions"]) == 1 and \
                    before["m_fCurrClock"] == 0:
                results["before"] += 1
                log("%s: nothing kept yet, a new game" % where)
            else:
                results["failures"] += 1
                log("FAIL %s: the kept game is gone" % where)
            continue
        if not differences(expected_after_continue(before), after):
            results["before"] += 1
            log("%s: the state before it" % where)
            continue
        replay = replayed_after(nyxor, copy, action)
        if replay is not None and not differences(expected_after_continue(replay), after, True):
            results["after"] += 1
            log("%s: the state after it" % where)
            continue
        results["failures"] += 1
        log("FAIL %s: neither before nor after:\n  %s" % (where, "\n  ".join(
            differences(expected_after_continue(before), after) + ["(after, replayed) " + d for d in differences(
                expected_after_continue(replay), after, True)] if replay else [])))
    results["ending"] = prog.value("GUIfunc", "m_GameOverState")
    results["clock"] = prog.value("GameData", "m_fCurrClock")
    prog.close()
    # At the end the kept game is gone, and the game was counted once, as a result, not a quit.
    prog = Program(nyxor, store)
    prog.run(["frames 30", "expect-hidden Main_Continue", "expect-pref PREMATUREQUIT missing"])
    counted = sum(1 for key in ("NYXOR_ESCAPED_24", "NYXOR_ESCAPED_CHECKPOINT", "NYXOR_BUSTED", "NYXOR_FORFIT")
                  if prog.ask("expect-pref %s 1" % key) == "ok")
    prog.close()
    if counted != 1:
        results["failures"] += 1
        log("FAIL game %d: its ending was counted %d times" % (game_number, counted))
    return results


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--nyxor", required=True)
    ap.add_argument("--kills", type=int, default=300, help="kills over all games")
    ap.add_argument("--per-game", type=int, default=40, help="kills in one game at most")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--store", help="folder for the stores (default: a temporary one, removed)")
    ap.add_argument("--moments", choices=["any", "frames"], default="any",
                    help="any: at a random time of an action, also in the middle of a write (a run differs "
                         "from the last with the machine's load); frames: between two of its frames, the same "
                         "moments for the same seed")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    folder = args.store or tempfile.mkdtemp(prefix="nyxor-kill-")
    total = {"kills": 0, "before": 0, "after": 0, "in_write": 0, "failures": 0}
    started = time.time()
    game = 0
    try:
        while total["kills"] < args.kills:
            game += 1
            r = play(args.nyxor, folder, rng, min(args.per_game, args.kills - total["kills"]), game,
                     lambda line: print(line, flush=True), args.moments)
            print("game %d: ended %s at hour %d after %d kills" % (game, r["ending"], int(r["clock"]), r["kills"]),
                  flush=True)
            for k in total:
                total[k] += r[k]
    finally:
        if not args.store:
            shutil.rmtree(folder, ignore_errors=True)
    print("kills %d in %d games (%d during a write): %d left the state before, %d the state after, %d failed; %.0f s"
          % (total["kills"], game, total["in_write"], total["before"], total["after"], total["failures"],
             time.time() - started))
    return 1 if total["failures"] else 0


if __name__ == "__main__":
    sys.exit(main())
