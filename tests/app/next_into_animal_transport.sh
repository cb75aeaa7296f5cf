#!/bin/sh
# NEXT on tractor parking's last level leads into animal transport's first level, which the
# autopilot completes; that level writes no tractor-parking key. Compares the store after level 5
# alone with the store after level 5, NEXT and the new mode's level 1.
#   next_into_animal_transport.sh HITCHYARD WORKDIR SCRIPTS
set -eu
game=$1 work=$2 scripts=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
level5() { # data-dir script
  "$game" --headless --scene 1.TractorParking --level 5 --tractor 0 --data-dir "$1" \
    --script "$scripts/$2"
  "$game" --print-prefs --data-dir "$1" > "$1.prefs"
}
level5 parked level5_complete.txt
level5 moved-on level5_into_animal_transport.txt
test -s animal-mission.png && test -s animal-complete.png
modeZero() { grep -E '^(Stars_Mode0|unlockedLevelsMode1=)' "$1"; }
modeZero parked.prefs > parked.mode0
modeZero moved-on.prefs > moved-on.mode0
if ! cmp -s parked.mode0 moved-on.mode0; then
  echo "the animal transport level changed tractor parking's keys:"
  diff parked.mode0 moved-on.mode0 || true
  exit 1
fi
grep -E '^Stars_Mode1Level1=[123]$' moved-on.prefs
grep -E '^unlockedLevelsMode2=2$' moved-on.prefs
grep -E '^SelectedMode=1$' moved-on.prefs
echo "tractor parking's keys are unchanged"
