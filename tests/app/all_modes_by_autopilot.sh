#!/bin/sh
# From a fresh store, the autopilot plays all twenty levels, each mode's levels one after another
# by NEXT. After each mode's level 5 the complete panel's MENU leads to the shop; from there the
# modes screen must keep the next mode locked one star short of its threshold (8, 20, 32) and
# open it at the threshold, and that mode is then played from level selection. It ends with every
# level unlocked and stars on all twenty, and the analytics report shows twenty levels. The
# game's own ads are off: their full-screen cards would stand between the steps.
#   all_modes_by_autopilot.sh HITCHYARD WORKDIR
set -eu
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work"
data=$work/data
scenes="1.TractorParking 2.AnimalTranport 3.HaylageTransport 4..MilkTransport"
scene_of() { echo "$scenes" | cut -d' ' -f$(($1 + 1)); }

# The five levels of a mode by NEXT, from its first level's mission panel; out by MENU to the shop.
# The fifth completion in a row asks for a rating first: LATER, then the complete panel.
play_mode() { # mode
  for level in 1 2 3 4 5; do
    echo "until-active PlayButton 10"
    [ "$level" -eq 1 ] && echo "screenshot shots/mode$1-level$level-mission.png"
    echo "click PlayButton"
    echo "autopilot"
    if [ "$level" -eq 5 ]; then
      echo "until-active MayBeLaterButton 10"
      echo "click MayBeLaterButton"
    fi
    echo "until-active CompletePanel 10"
    if [ "$level" -lt 5 ]; then
      echo "until-active NextButton 5"
      echo "click NextButton"
      echo "until-scene $(scene_of "$1") 5"
    fi
  done
  echo "until-active HomeButton 5"
  echo "click HomeButton"
  echo "until-scene VehicleSelectionScene 5"
  echo "quit"
}

# The shop, then the modes screen: mode M's card is locked (its lock shows, and choosing it says
# how many stars are missing), or open.
modes_screen() { # mode locked|open
  echo "until-active SelectButton 5"
  echo "click SelectButton"
  echo "until-scene ModeSelection 5"
  if [ "$2" = locked ]; then
    echo "until-active ModeLock$1 2"
    echo "click ModeLock$1"
    echo "until-active NotEnoughStarsOkButton 2"
    echo "screenshot shots/mode$1-locked.png"
  else
    echo "until-active ModeStart$1 2"
    echo "screenshot shots/mode$1-open.png"
  fi
  echo "quit"
}

# From the shop through the modes into mode M's levels, its level selection pictured.
into_mode() { # mode
  echo "until-active SelectButton 5"
  echo "click SelectButton"
  echo "until-scene ModeSelection 5"
  echo "until-active ModeStart$1 2"
  echo "click ModeStart$1"
  echo "until-scene LevelSelection 5"
  echo "until-active Level1 2"
  echo "screenshot shots/mode$1-levels.png"
  echo "click Level1"
  echo "until-scene $(scene_of "$1") 10"
  play_mode "$1"
}

run() { # script-file [options...]
  file=$1
  shift
  "$game" --headless --ads off --data-dir "$data" --script "$file" "$@"
}
prefs() { "$game" --print-prefs --data-dir "$data"; }
stars_total() { prefs | sed -n 's/^StarsCount=//p'; }

# Each level's stars as the autopilot left them, and the same with the mode's last levels' stars
# lowered so that the total is exactly `total`: the threshold is tested from both sides.
stars_of() { # mode
  for level in 1 2 3 4 5; do
    prefs | grep "^Stars_Mode$1Level$level=" || true
  done
}
lowered() { # mode total-before-mode target-total
  need=$(($3 - $2))
  for level in 1 2 3 4 5; do
    give=$((need > 3 ? 3 : need))
    need=$((need - give))
    printf ' --set-pref Stars_Mode%sLevel%s=%s' "$1" "$level" "$give"
  done
}

play_mode 0 > mode0.txt
run mode0.txt --scene 1.TractorParking --level 1 --tractor 0
before=0
for next in 1 2 3; do
  done_mode=$((next - 1))
  threshold=$(echo "8 20 32" | cut -d' ' -f$next)
  kept=$(stars_of $done_mode | sed 's/^/--set-pref /' | tr '\n' ' ')
  modes_screen $next locked > locked.txt
  modes_screen $next open > open.txt
  # shellcheck disable=SC2046
  run locked.txt --scene VehicleSelectionScene $(lowered $done_mode $before $((threshold - 1)))
  [ "$(stars_total)" -eq $((threshold - 1)) ]
  if prefs | grep -q "^Mode_$next=1$"; then
    echo "mode $next opened with $((threshold - 1)) stars"
    exit 1
  fi
  echo "mode $next locked at $((threshold - 1)) stars"
  # shellcheck disable=SC2046
  run open.txt --scene VehicleSelectionScene $(lowered $done_mode $before $threshold)
  [ "$(stars_total)" -eq "$threshold" ]
  prefs | grep -q "^Mode_$next=1$"
  echo "mode $next open at $threshold stars"
  # The stars the autopilot earned, back as they were; then the next mode from its levels.
  into_mode $next > "mode$next.txt"
  # shellcheck disable=SC2086
  run "mode$next.txt" --scene VehicleSelectionScene $kept
  before=$((before + 15))
done

# Every mode's level selection at the end: five open levels with their pictures and stars.
{
  echo "until-active SelectButton 5"
  echo "click SelectButton"
  for mode in 0 1 2 3; do
    echo "until-scene ModeSelection 5"
    echo "until-active ModeStart$mode 2"
    echo "click ModeStart$mode"
    echo "until-scene LevelSelection 5"
    echo "until-active Level5 2"
    echo "screenshot shots/mode$mode-levels-done.png"
    echo "key Back down"
    echo "key Back up"
  done
  echo "until-scene ModeSelection 5"
  echo "quit"
} > levels.txt
run levels.txt --scene VehicleSelectionScene

prefs > final.prefs
for mode in 0 1 2 3; do
  grep -q "^unlockedLevelsMode$((mode + 1))=6$" final.prefs
  for level in 1 2 3 4 5; do
    grep -Eq "^Stars_Mode${mode}Level$level=[123]$" final.prefs
  done
done
echo "every level unlocked, stars on all twenty"
"$game" --analytics-report --data-dir "$data" > report.txt
cat report.txt
for n in $(seq 1 20); do
  grep -q "Level_$n\b" report.txt || { echo "no Level_$n in the report"; exit 1; }
done
echo "the report shows twenty levels"
