#!/usr/bin/env bash
# Runs every fuzz target at once for SECONDS each:  fuzz_for.sh BUILD_FOLDER SECONDS
# The corpora grow in BUILD_FOLDER/corpus/ from one run to the next; each target's output goes
# to BUILD_FOLDER/logs/TARGET.log, and its final figures are printed once all have ended.
set -uo pipefail

build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
targets=(fuzz_network_file fuzz_load_form fuzz_config fuzz_form_fields fuzz_points_csv fuzz_lesson)
mkdir -p "$build/logs"

pids=()
for t in "${targets[@]}"; do
    FUZZ_KEEP_CORPUS=1 "$here/run_fuzz.sh" "$build" "$t" -max_total_time="$seconds" \
        >"$build/logs/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then status=passed; else status=FAILED; failed=1; fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log")
    corpus=$(ls "$build/corpus/$t" | wc -l)
    echo "$t: $status, ${runs:-?} executions in ${seconds} s, corpus of $corpus inputs"
done
[[ $failed == 0 ]] || echo "failing inputs are in $build/crashes/; logs in $build/logs/"
exit $failed
