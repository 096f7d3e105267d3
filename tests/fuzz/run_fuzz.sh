#!/usr/bin/env bash
# Runs one fuzz target over its seed corpora:  run_fuzz.sh BUILD_FOLDER TARGET [libFuzzer options]
# The seeds are the files make_seeds writes and the corpus kept in tests/fuzz/corpus/TARGET.
# New inputs go to a scratch corpus removed afterwards, or, with FUZZ_KEEP_CORPUS=1, to
# BUILD_FOLDER/corpus/TARGET, kept for the next run. An input that fails is written to
# BUILD_FOLDER/crashes/TARGET/. The status is the target's: 0 when nothing failed.
set -euo pipefail

build=$(cd "$1" && pwd)  # absolute: a target may change its working folder
target=$2
shift 2
seeds=$build/seeds/$target
kept=$(cd "$(dirname "$0")" && pwd)/corpus/$target
kept_folder=()
[[ -d $kept ]] && kept_folder=("$kept")
crashes=$build/crashes/$target
mkdir -p "$crashes"

if [[ ${FUZZ_KEEP_CORPUS:-0} == 1 ]]; then
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
else
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
fi

"$build/$target" -artifact_prefix="$crashes/" -print_final_stats=1 "$@" "$corpus" "$seeds" \
    ${kept_folder[@]+"${kept_folder[@]}"}
