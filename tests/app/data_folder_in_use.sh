#!/bin/sh
# A data folder another copy of the game holds (here flock(1), holding its lock while each
# command runs): a headless copy and --set-pref are refused with exit code 4, --print-prefs and
# --analytics-report read it all the same, and a windowed copy plays without saving. Once the
# folder is free a copy takes it and clears the sound cache temporaries a kill left.
#   data_folder_in_use.sh HITCHYARD WORKDIR
set -eu
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work"
"$game" --set-pref PlayerTotalCash=700 --print-prefs --data-dir data > /dev/null
: > data/sounds.cache.tmp.99999.0
held() { flock --nonblock data/.lock "$@"; }
refused() { # what
  status=0
  held "$@" 2> refused.err || status=$?
  if [ "$status" != 4 ]; then
    echo "exit code $status, not 4, for $*"
    exit 1
  fi
  grep -F "hitchyard: the data folder data is in use by another copy of the game" refused.err
}
refused "$game" --headless --frames 5 --data-dir data
refused "$game" --set-pref PlayerTotalCash=1 --print-prefs --data-dir data
held "$game" --print-prefs --data-dir data | grep -x 'PlayerTotalCash=700'
held "$game" --analytics-report --data-dir data | grep 'No analytics recorded yet'
# A level started directly stores the level chosen: not while the folder is another copy's.
held env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software "$game" --frames 5 \
  --scene 1.TractorParking --level 3 --data-dir data 2> windowed.err
grep -F "Progress is not saved in this run: the data folder is in use" windowed.err
test -e data/sounds.cache.tmp.99999.0
"$game" --print-prefs --data-dir data > windowed.prefs
if grep '^levelNumber=' windowed.prefs; then
  echo "a copy on a folder in use saved"
  exit 1
fi
"$game" --headless --frames 5 --scene 1.TractorParking --level 3 --data-dir data 2> free.err
"$game" --print-prefs --data-dir data | grep -x 'levelNumber=3'
if [ -e data/sounds.cache.tmp.99999.0 ]; then
  echo "the copy that took the folder left a stale temporary"
  exit 1
fi
grep -F "sounds.cache.tmp.99999.0, left by an interrupted start" free.err
echo "the folder in use was kept safe"
