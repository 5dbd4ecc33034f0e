#!/usr/bin/env bash
# Runs one scenario through the headless program with a fresh settings store.
#   run-scenario.sh NYXOR SCRIPT...
# Several scripts run one after another on the same store, as restarts of the app. A script's
# first lines may hold "# args: ..." with more options for the program (e.g. --seed 3);
# NYXOR_SCENARIO_ARGS adds more (paths that only the build knows, such as a camera sequence).
set -uo pipefail
nyxor="$1"; shift
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT
status=0
for script in "$@"; do
  args="$(sed -n 's/^# args: //p' "$script" | head -n 1) ${NYXOR_SCENARIO_ARGS:-}"
  echo "== $script $args"
  # shellcheck disable=SC2086
  "$nyxor" --headless --script "$script" --prefs "$store/settings.sqlite" $args || { status=1; break; }
done
exit $status
