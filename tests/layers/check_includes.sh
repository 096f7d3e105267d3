#!/bin/sh
# Checks every #include of the product folders' sources and headers against the layer table:
#   check_includes.sh ROOT
# A file of a layer's folder (or of its subfolders) may include with "..." its own layer's files
# and those of the layers its row names; of the system headers, only SDL's are checked: each
# belongs to one SDL library (SDL_image.h, SDL_ttf.h, every other SDL*.h to sdl), which the
# layer's row must name. Prints one line per fault (file:line, the include, the rule broken) and
# exits 1 when there is any; a fault of the table itself (a row naming a layer that is not below
# it, a folder that does not exist) also ends the check with 1.
set -eu

root=$1
table=$root/cmake/layers.txt
cd -- "$root"

folders=$(awk -F'|' '/^[a-z]/ { gsub(/ /, "", $1); print $1 }' "$table")
for folder in $folders; do
    [ -d "$folder" ] || { echo "cmake/layers.txt: no folder $folder/" >&2; exit 1; }
done
files=$(find $folders -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)

# The table comes first (NR == FNR), then every file; FILENAME's first folder is its layer.
awk -F'|' '
NR == FNR {
    if ($0 !~ /^[a-z]/) next
    layer = $1; gsub(/ /, "", layer)
    n = split($2, below, " ")
    may[layer] = layer "/"
    for (i = 1; i <= n; i++) {
        if (!(below[i] in known)) {
            printf "cmake/layers.txt: %s names %s, which is not a layer below it\n", layer, below[i]
            table_fault = 1
        }
        uses[layer, below[i]] = 1
        may[layer] = may[layer] " " below[i] "/"
    }
    n = split($3, libraries, " ")
    sdl[layer] = ""
    for (i = 1; i <= n; i++) { allowed_sdl[layer, libraries[i]] = 1; sdl[layer] = sdl[layer] " " libraries[i] }
    known[layer] = 1
    next
}
table_fault { exit 1 }
FNR == 1 { layer = FILENAME; sub(/\/.*/, "", layer) }
/^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    if (target !~ /\//) next
    top = target; sub(/\/.*/, "", top)
    if (top == layer || (layer, top) in uses) next
    printf "%s:%d: #include \"%s\": %s/ may include %s only\n", FILENAME, FNR, target, layer, may[layer]
    faults++
    next
}
/^[ \t]*#[ \t]*include[ \t]*<(SDL\/)?SDL[A-Za-z0-9_]*\.h>/ {
    header = $0; sub(/^[^<]*</, "", header); sub(/>.*/, "", header)
    library = header; sub(/^SDL\//, "", library); sub(/\.h$/, "", library)
    if (library != "SDL_image" && library != "SDL_ttf") library = "sdl"
    if ((layer, library) in allowed_sdl) next
    printf "%s:%d: #include <%s>: %s/ links %s\n", FILENAME, FNR, header, layer,
           sdl[layer] == "" ? "no SDL library" : "only" sdl[layer]
    faults++
}
END { exit (table_fault || faults) ? 1 : 0 }
' "$table" $files
