#!/bin/sh
# Killing the game never costs a completed level. Level 1 is played to its complete panel, then
# the game is started again RUNS times and killed (SIGKILL) each time at another moment of its
# run: a level played to its end, a start at the consent screen moving on to the menu, and a
# level played while the sound cache is made anew. The moments are spread evenly over each kind
# of run, measured once, in a fixed order. After every kill the store must still hold level 1.
#   kill_and_restart.sh HITCHYARD WORKDIR SCRIPTS [RUNS]
set -eu
game=$1 work=$2 scripts=$3 runs=${4:-120}
rm -rf "$work" && mkdir -p "$work" && cd "$work"

# Both run in a subshell, ( run KIND ), which becomes the game, so that the kill reaches it.
play() { # level
  exec "$game" --headless --scene 1.TractorParking --level "$1" --tractor 0 --data-dir data \
    --script "$scripts/level_complete.txt"
}
# One kind of run per number: 0 and 1 play levels 1 and 2, 2 starts at the consent screen and
# moves on to the menu, 3 plays level 1 without the sound cache, so that it is made and written.
run() { # kind
  case $1 in
    0) play 1 ;;
    1) play 2 ;;
    2) exec "$game" --headless --frames 600 --data-dir data ;;
    3) rm -f data/sounds.cache
       play 1 ;;
  esac
}
check() { # when
  "$game" --print-prefs --data-dir data > prefs.txt
  if ! awk -F= '$1 == "unlockedLevelsMode1" && $2 >= 2 { u = 1 }
                $1 == "Stars_Mode0Level1" && $2 >= 1 { s = 1 }
                END { exit !(u && s) }' prefs.txt; then
    echo "level 1 is lost $1; the store holds:"
    cat prefs.txt
    ls -la data
    exit 1
  fi
}
now() { date +%s%N; }

# Rated already: every fifth completion would bring the rate-us prompt up instead of the complete
# panel the script waits for.
"$game" --set-pref isRateUsDone=1 --print-prefs --data-dir data > /dev/null
(run 0) > first.log
check "after level 1 was played to its end"

# How long each kind of run takes here, in microseconds, to spread the kills over.
for kind in 0 1 2 3; do
  start=$(now)
  (run $kind) > /dev/null 2>&1
  eval "span$kind=$(( ($(now) - start) / 1000 ))"
done
echo "runs take $span0, $span1, $span2 and $span3 us"

killed=0 finished=0 midWrite=0 i=0
while [ $i -lt "$runs" ]; do
  kind=$((i % 4))
  eval "span=\$span$kind"
  # The i-th moment: a fixed shuffle of RUNS evenly spaced points of the first 90% of the run.
  at=$((span * 9 / 10 * ((i * 37) % runs) / runs))
  (run $kind) > /dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%06d' $((at / 1000000)) $((at % 1000000)))"
  kill -KILL $pid 2>/dev/null || true
  status=0
  wait $pid || status=$?
  case $status in
    0) finished=$((finished + 1)) ;;
    137) killed=$((killed + 1))
         if ls data | grep -q '\.tmp'; then midWrite=$((midWrite + 1)); fi ;;
    *) echo "run $i (kind $kind) ended with exit code $status: the last kill left the folder held?"
       exit 1 ;;
  esac
  check "after run $i (kind $kind) was killed at $at us"
  i=$((i + 1))
done
echo "killed $killed of $runs runs ($midWrite while writing a file, $finished ended before their" \
  "kill); level 1 kept every time"

# The last kill let go of the folder: a clean run plays, and clears what the kills left.
(run 0) > last.log
check "after a last clean run"
if ls data | grep -q '^sounds\.cache\.tmp'; then
  echo "a kill left a sound cache temporary that the next start did not remove:"
  ls data
  exit 1
fi
echo "a clean run after the kills played level 1"
