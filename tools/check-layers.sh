#!/usr/bin/env bash
# Checks that the folders of source/ form a ladder: a file may include only its own folder and
# the folders below it. Prints every include that reaches up, as file:line, and fails when there
# is one. The order, from the bottom, is the README's.
set -euo pipefail
cd "$(dirname "$0")/../source"

ladder=(CppUnitLite maths values pixmaps platform rendering simulation definitions engine/video
        engine controls app plugin)
declare -A rank
for i in "${!ladder[@]}"; do rank[${ladder[$i]}]=$i; done
# The suite's start-up and runner (the files at the top of source/) sit above every folder.
top=${#ladder[@]}

# A folder's rung; a subfolder with a rung of its own (engine/video) stands below its parent,
# any other subfolder shares its parent's.
rung_of() {
    local path=$1
    if [[ "$path" != */* ]]; then
        echo "$top"
        return
    fi
    local folder=${path%%/*}
    local rest=${path#*/}
    if [[ "$rest" == */* && -n "${rank[$folder/${rest%%/*}]:-}" ]]; then
        echo "${rank[$folder/${rest%%/*}]}"
        return
    fi
    echo "${rank[$folder]:--1}"
}

failed=0
while IFS= read -r file; do
    own=$(rung_of "$file")
    if [[ "$own" == -1 ]]; then
        echo "$file: the folder is not on the ladder"
        failed=1
        continue
    fi
    while IFS=: read -r line include; do
        target=$(rung_of "$include")
        if [[ "$target" == -1 ]]; then
            echo "$file:$line: includes \"$include\", which is in no folder of the ladder"
            failed=1
        elif ((target > own)); then
            echo "$file:$line: includes \"$include\" from a folder above its own"
            failed=1
        fi
    done < <(grep -n -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$file" |
             sed -E 's/^([0-9]+):.*"([^"]*)"/\1:\2/')
done < <(find . -name '*.cpp' -o -name '*.h' -o -name '*.def' | sed 's|^\./||' | sort)

if ((failed)); then
    echo "check-layers: includes reach up the ladder"
    exit 1
fi
echo "check-layers: every include stays on its rung or below"
