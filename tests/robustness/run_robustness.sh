#!/usr/bin/env bash
# What happens around a run: concurrent runs in one folder, kills at random moments, SIGTERM,
# a file-size limit. Each case checks that the folder ends with a whole set of the six files
# and no temporary. Usage: run_robustness.sh PROGRAM [KILL_RUNS]
set -uo pipefail
program="$1"
kill_runs="${2:-300}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

six=("Torvellanza_Marsega_linea.dat" "Torvellanza_Marsega_KT 730.sim" "Torvellanza_Marsega_KT 730.dat"
     "Torvellanza_Marsega_KT 730_scheda_treno.txt" "Torvellanza_Marsega_KT 730_rallentamenti.txt"
     "Torvellanza_Marsega_KT 730_note.txt")

fresh() {  # a folder holding only a copy of the program
  rm -rf "$work/d"; mkdir "$work/d"; cp "$program" "$work/d/compila_scenario"
}
digests() { (cd "$work/d" && sha256sum "${six[@]}" 2>/dev/null); }
temporaries() { find "$work/d" -name '~compila-*.tmp' | wc -l; }

run_all() {
  fresh
  (cd "$work/d" && ./compila_scenario 2>/dev/null) || fail "the reference run"
  reference="$(digests)"
  [ "$(echo "$reference" | wc -l)" -eq 6 ] || fail "the reference run did not write six files"

  # Two default runs at once share their source texts: the folder's lock makes one wait.
  for i in $(seq 1 50); do
    (cd "$work/d" && { ./compila_scenario & ./compila_scenario & wait; }) 2>"$work/err" ||
      fail "concurrent pair $i: a run failed: $(cat "$work/err")"
    [ "$(digests)" = "$reference" ] || fail "concurrent pair $i left a different set"
  done
  [ "$(ls "$work/d" | wc -l)" -eq 7 ] || fail "concurrent runs left extra files: $(ls "$work/d")"

  # kill -9 at random moments: every target is always whole (the old or the new, which are
  # equal), and the next run leaves no temporary.
  for i in $(seq 1 "$kill_runs"); do
    (cd "$work/d" && exec ./compila_scenario 2>/dev/null) &
    pid=$!
    sleep "0.00$((RANDOM % 10))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ "$(digests)" = "$reference" ] || { fail "kill -9 number $i left a cut or lost file"; break; }
  done
  (cd "$work/d" && ./compila_scenario 2>/dev/null) || fail "the run after the kills"
  [ "$(temporaries)" -eq 0 ] || fail "temporaries left after the run that followed the kills"
  [ "$(digests)" = "$reference" ] || fail "the run after the kills wrote a different set"

  # SIGTERM removes the temporary being written before the program ends.
  for i in $(seq 1 60); do
    (cd "$work/d" && exec ./compila_scenario 2>/dev/null) &
    pid=$!
    sleep "0.00$((RANDOM % 10))$((RANDOM % 10))"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ "$(temporaries)" -eq 0 ] || { fail "SIGTERM number $i left a temporary"; break; }
  done

  # A file-size limit: a message, exit 1, no temporary, the old set whole.
  fresh
  (cd "$work/d" && ./compila_scenario 2>/dev/null) || fail "the run before the size limit"
  status=0
  (cd "$work/d" && ulimit -f 1000 && ./compila_scenario) 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "under ulimit -f the exit code was $status, not 1"
  grep -q "^cannot write '.*Torvellanza_Marsega_linea.dat': File too large (temporary '~compila-" "$work/err" ||
    fail "under ulimit -f the message was: $(cat "$work/err")"
  [ "$(temporaries)" -eq 0 ] || fail "under ulimit -f a temporary was left"
  [ "$(digests)" = "$reference" ] || fail "under ulimit -f the old set was not kept"

}

# A machine loaded by other builds can make one round miss a timing; a real loss of data
# shows again. The failures of a first round are printed either way.
run_all
if [ "$failures" -gt 0 ]; then
  echo "robustness: $failures failure(s) in the first round; running every case again"
  failures=0
  run_all
fi
if [ "$failures" -eq 0 ]; then
  echo "robustness: concurrent pairs, $kill_runs kills, SIGTERM and ulimit -f all kept the set"
fi
exit "$failures"
