#!/usr/bin/env bash
# Takes the look pass's screenshots in the real window under Xvfb:
#   tools/scenes/look/run.sh NYXOR LANGUAGE WxH OUTDIR [NAME...]
# NAME is one of the look scripts here (menus, fugitive) or a scenario of tests/scenarios whose
# screens are worth a picture (specials, capture-keypad, surrender, escape-two-checkpoints,
# clock-runs-out, double-move-reveal, tracking-hints, ar-init-error, tutorial-game); without
# names all run.
# Pictures land in OUTDIR/LANGUAGE-WxH/. A failed line is shown and the run goes on.
# Check the texts' fit in all languages without a window: /usr/bin/python3 tools/scenes/look/check_fit.py
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../../.." && pwd)"
nyxor="$1" lang="$2" size="$3" out="$4"; shift 4
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(menus fugitive specials capture-keypad surrender escape-two-checkpoints
                                   clock-runs-out double-move-reveal tracking-hints ar-init-error tutorial-game)
dir="$out/$lang-$size"
mkdir -p "$dir"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for name in "${names[@]}"; do
  seed=""
  if [ -f "$here/$name.nyx" ]; then
    sed "s#OUT/#$dir/#" "$here/$name.nyx" > "$tmp/$name.nyx"
    seed="--seed 7"  # the moves in fugitive.nyx follow from this seed's start location (26)
  else
    # a scenario: a picture after each line that reaches a screen worth seeing
    awk -v d="$dir" -v n="$name" '{ print }
      /^expect-(panel|overlay) (GameOver|NyxorShowYourSelf|NyxorReachedTP|Calculation|ARDOT|Hinweise|ArInitError|NyxorUsedHelicopter|AttentionBlackTicketUsed)/ ||
      /SelectLandmark|m_DoppelzugOverLays|^click Col0|^expect-text TutorialText|^click (UI\/.*\/)?Dialog$|^click Ticket_Taxi/ {
        print "frames 40"; print "screenshot " d "/" n "-" NR ".png" }' \
      "$repo/tests/scenarios/$name.nyx" > "$tmp/$name.nyx"
  fi
  args=$(sed -n 's/^# args: //p' "$repo/tests/scenarios/$name.nyx" 2>/dev/null | head -n 1 | sed 's/--lang [A-Za-z]*//; s/--scene [A-Za-z]*//')
  echo "== $name $lang $size"
  # shellcheck disable=SC2086
  xvfb-run -a -s "-screen 0 ${size}x24" "$nyxor" --scene main --prefs "$tmp/$name.sqlite" --lang "$lang" \
    --size "$size" --script - $seed $args < "$tmp/$name.nyx" 2>"$tmp/$name.err" | grep -v '^ok' 
  grep -i "error\|warn" "$tmp/$name.err" | sort | uniq -c | head -20
done
