#!/bin/sh
# The include check on a scratch tree laid out by the real layer table:
#   check_faults.sh ROOT SCRATCH
# Each case below is one file holding one include line; the check must name exactly the faulty
# files, then pass once they are gone, and refuse a table whose row names no layer below it.
set -eu

root=$1
scratch=$2
check=$root/tests/layers/check_includes.sh

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# file | include line | fault or ok
cases='
gui/a.cpp|#include "app/app.h"|fault
workshop/screens/a.cpp|#include "app/shell.h"|fault
vrt/a.cpp|#include "gui/render.h"|fault
net/a.h|#include "sets/spirals.h"|fault
sets/a.cpp|  #  include "../net/network.h"|fault
files/a.cpp|#include <SDL.h>|fault
view/a.cpp|#include <SDL_ttf.h>|fault
net/b.cpp|#include <SDL/SDL_video.h>|fault
workshop/b.cpp|#include "gui/element.h"|ok
workshop/screens/b.cpp|#include "workshop/dispatch.h"|ok
app/a.cpp|#include <SDL_image.h>|ok
vrt/b.cpp|#include <SDL_ttf.h>|ok
view/b.h|#include <SDL.h>|ok
net/c.cpp|#include "kernel_body.h"|ok
text/a.cpp|#include <cstdio>|ok
'

rm -rf -- "$scratch"
mkdir -p -- "$scratch/cmake"
cp -- "$root/cmake/layers.txt" "$scratch/cmake/"
for folder in $(awk -F'|' '/^[a-z]/ { gsub(/ /, "", $1); print $1 }' "$scratch/cmake/layers.txt"); do
    mkdir -p -- "$scratch/$folder"
done
echo "$cases" | while IFS='|' read -r file line verdict; do
    [ -n "$file" ] || continue
    mkdir -p -- "$scratch/$(dirname -- "$file")"
    printf '%s\n' "$line" >"$scratch/$file"
done
expected=$(echo "$cases" | awk -F'|' '$3 == "fault" { print $1 ":1" }' | LC_ALL=C sort)

code=0
sh "$check" "$scratch" >"$scratch/report" || code=$?
cat "$scratch/report"
[ "$code" = 1 ] || fail "the check exits with $code on faulty files, not 1"
named=$(cut -d: -f1,2 "$scratch/report" | LC_ALL=C sort)
[ "$named" = "$expected" ] || fail "the check names
$named
instead of
$expected"

for file in $expected; do rm -- "$scratch/${file%:1}"; done
sh "$check" "$scratch" >"$scratch/report" || fail "the check fails on allowed includes: $(cat "$scratch/report")"
[ ! -s "$scratch/report" ] || fail "the check prints on allowed includes: $(cat "$scratch/report")"

mkdir -p -- "$scratch/extra"
echo 'extra | net nowhere |' >>"$scratch/cmake/layers.txt"
code=0
sh "$check" "$scratch" >"$scratch/report" || code=$?
[ "$code" = 1 ] && grep -q 'extra names nowhere' "$scratch/report" ||
    fail "the check takes a row naming no layer below it: $(cat "$scratch/report")"
echo "passed"
