#!/usr/bin/env bash
# Makes the self-tests' data files in data/unitTest again with the programs of tools/: the images,
# the large show, the test sound and the test database. Each program writes the same bytes on
# every run, so what they make is what is committed. With --check they write into a temporary
# folder instead, and any file that differs from its committed copy fails the run.
#
#   bash tools/make-test-data.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[[ "${1:-}" == --check ]] && check=true
bash tools/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target make-test-images make-large-show make-test-sound \
    make-test-database
out=data/unitTest
if $check; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out/sound"
build/release/make-test-images "$out"
build/release/make-large-show "$out/LargeShow.zes"
build/release/make-test-sound "$out/sound/Sawtooth.wav"
build/release/make-test-database "$out/testmdb.fir"
$check || exit 0
failed=0
while IFS= read -r file; do
    if ! cmp -s "$out/$file" "data/unitTest/$file"; then
        echo "make-test-data: data/unitTest/$file is not what its program makes"
        failed=1
    fi
done < <(cd "$out" && find . -type f | sed 's|^\./||' | sort)
((failed)) || echo "make-test-data: every made file is the committed one"
exit $failed
