#!/usr/bin/env bash
# Runs every fuzz target that build/fuzz lists (bench/fuzz/build.sh builds them): first over each
# of its kept inputs in bench/fuzz/corpus/<name>/ (seeds and inputs that once failed), then fresh
# from them for SECONDS (30 unless given). Targets run side by side, one per core. Any finding (a
# crash, a sanitizer report, a leak, an input slower than the timeout or using too much memory)
# fails the run; the finding is kept in build/fuzz/findings/<name>/, and once mended it belongs in
# the target's corpus folder, so that every later run replays it.
#
#   bash bench/fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
build=build/fuzz
corpus=bench/fuzz/corpus
# A single input may take this long under the sanitizers before it counts as a hang.
timeout=20

[[ -f "$build/fuzz-targets.txt" ]] || { echo "fuzz: no targets built; run bench/fuzz/build.sh"; exit 1; }
mapfile -t targets < <(grep -v '^$' "$build/fuzz-targets.txt")
for name in "${targets[@]}"; do
    if [[ ! -d "$corpus/$name" ]] || [[ -z "$(ls -A "$corpus/$name")" ]]; then
        echo "fuzz: $name has no kept inputs in $corpus/$name"
        exit 1
    fi
done

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One target: its kept inputs one by one, then the fresh run. The log and the status go to files.
fuzz_target() {
    local name=$1
    local program=$build/$name
    local findings=$build/findings/$name
    local fresh=$logs/$name.corpus
    mkdir -p "$findings" "$fresh"
    local status=0
    {
        "$program" -timeout=$timeout -artifact_prefix="$findings/" "$corpus/$name"/* &&
            "$program" -timeout=$timeout -max_total_time="$seconds" -print_final_stats=1 \
                -artifact_prefix="$findings/" "$fresh" "$corpus/$name"
    } >"$logs/$name.log" 2>&1 || status=$?
    echo "$status" >"$logs/$name.status"
}

jobs_max=$(nproc)
for name in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs_max)); do wait -n || true; done
    fuzz_target "$name" &
done
wait

failed=0
for name in "${targets[@]}"; do
    kept=$(find "$corpus/$name" -type f | wc -l)
    runs=$(grep -o '^stat::number_of_executed_units: *[0-9]*' "$logs/$name.log" | grep -o '[0-9]*$' || true)
    if [[ "$(cat "$logs/$name.status")" == 0 ]]; then
        echo "fuzz: $name: no finding in $kept kept inputs and ${runs:-0} fresh ones (${seconds} s)"
    else
        echo "fuzz: $name FAILED; its log ends:"
        tail -n 40 "$logs/$name.log"
        echo "fuzz: findings of $name kept in $build/findings/$name/:"
        ls "$build/findings/$name"
        failed=1
    fi
done
exit $failed
