#!/usr/bin/env bash
# The long form of the open-edit-save loop (tests/project/OpenEditSaveLoopTest.cpp): a project of
# twenty pages with loops, summaries and bill items opened, edited, redrawn in bands and saved
# round after round, in one process and in a fresh process per round, under the sanitizer the
# build was made with.
#
#   scripts/open-edit-save-loop.sh [BUILD_DIR]     (default build/tsan; build/test for ASan)
#
# LOOP_COMPONENTS (4620), LOOP_ROUNDS (rounds in one process, 50), LOOP_PROCESSES (rounds in
# fresh processes, 50) are per stream; LOOP_STREAMS (1) streams run beside each other, each on a
# project of its own. The logs go to BUILD_DIR/open-edit-save-loop/.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/tsan}
bin=$dir/tests/project/test_project
if [ ! -x "$bin" ]; then
  echo "no $bin: build the test_project target of $dir first" >&2
  exit 2
fi
components=${LOOP_COMPONENTS:-4620}
rounds=${LOOP_ROUNDS:-50}
processes=${LOOP_PROCESSES:-50}
streams=${LOOP_STREAMS:-1}
logs=$dir/open-edit-save-loop
mkdir -p "$logs"
export LC_CTYPE=C.UTF-8 QT_QPA_PLATFORM=offscreen
export CA_LOOP_COMPONENTS=$components CA_LOOP_ROUNDS=$rounds CA_LOOP_PROCESSES=$processes

echo "$streams stream(s) of $rounds rounds in one process and $processes in fresh processes, $components components"
start=$SECONDS
pids=()
for s in $(seq 1 "$streams"); do
  "$bin" --gtest_filter='OpenEditSaveLoopTest.EveryRound*' >"$logs/stream$s.log" 2>&1 &
  pids+=($!)
done
failed=0
for s in $(seq 1 "$streams"); do
  if wait "${pids[$((s - 1))]}"; then
    echo "stream $s: clean"
  else
    echo "stream $s: FAILED (see $logs/stream$s.log)"
    failed=1
  fi
done
elapsed=$(( SECONDS - start ))
printf '%d rounds in one process and %d in fresh processes in %dm%02ds\n' \
  $(( rounds * streams )) $(( processes * streams )) $(( elapsed / 60 )) $(( elapsed % 60 ))
exit $failed
