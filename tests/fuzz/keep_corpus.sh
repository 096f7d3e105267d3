#!/usr/bin/env bash
# Folds what the fuzz runs grew into the corpora kept in the repository:  keep_corpus.sh BUILD_FOLDER
# For each target, libFuzzer's merge keeps the smallest set of inputs of tests/fuzz/corpus/TARGET,
# BUILD_FOLDER/corpus/TARGET and the seeds that reaches all their coverage; that set replaces
# tests/fuzz/corpus/TARGET.
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
targets=(fuzz_network_file fuzz_load_form fuzz_config fuzz_form_fields fuzz_points_csv fuzz_lesson)
mkdir -p "$build/logs"

for t in "${targets[@]}"; do
    merged=$(mktemp -d)
    mkdir -p "$here/corpus/$t" "$build/corpus/$t"
    "$build/$t" -merge=1 "$merged" "$here/corpus/$t" "$build/corpus/$t" "$build/seeds/$t" \
        >"$build/logs/$t.merge.log" 2>&1
    rm -rf "$here/corpus/$t"
    mv "$merged" "$here/corpus/$t"
    chmod 755 "$here/corpus/$t"
    echo "$t: $(ls "$here/corpus/$t" | wc -l) inputs, $(du -sk "$here/corpus/$t" | cut -f1) KB kept"
done
