#!/usr/bin/env bash
# Makes the data files of data/ again with the programs of tools/: in data/unitTest the self-tests'
# images, the large show, the test shows (written by the show player, over the definition library
# of data/zeb), the test sound and the test database, in data/icons the icons of the player
# controls, the demo show data/shows/Demo.zes with its music data/sound/Demo.wav, its
# background data/backgrounds/Night Skyline.jpg and a frame of it, data/unitTest/DemoFrame.png,
# the sounds of the definition library's shells in data/sound (Launch.wav, Burst.wav, Crackle.wav,
# Whistle.wav), and the music of the application's tests, data/sound/Thump.wav. Each program
# writes the same bytes on every run, so what they make is what is committed. With --check they
# write into a temporary folder instead, and any file that differs from its committed copy fails
# the run.
#
#   bash tools/make-test-data.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[[ "${1:-}" == --check ]] && check=true
bash tools/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target make-test-images make-large-show make-test-shows \
    make-test-sound make-test-database make-icons make-demo-show make-demo-music make-background \
    make-shell-sounds make-demo-frame make-thump
out=data
if $check; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out/unitTest/sound" "$out/icons" "$out/shows" "$out/sound" "$out/backgrounds"
build/release/make-test-images "$out/unitTest"
build/release/make-large-show "$out/unitTest/LargeShow.zes"
build/release/make-test-shows "$out/unitTest"
build/release/make-test-sound "$out/unitTest/sound/Sawtooth.wav"
build/release/make-test-database "$out/unitTest/testmdb.fir"
build/release/make-icons "$out/icons"
build/release/make-demo-show "$out/shows/Demo.zes"
build/release/make-demo-music "$out/sound/Demo.wav"
build/release/make-background "$out/backgrounds/Night Skyline.jpg"
build/release/make-shell-sounds "$out/sound"
build/release/make-demo-frame "$out/shows/Demo.zes" "$out/unitTest/DemoFrame.png"
build/release/make-thump "$out/sound/Thump.wav"
$check || exit 0
failed=0
while IFS= read -r file; do
    if ! cmp -s "$out/$file" "data/$file"; then
        echo "make-test-data: data/$file is not what its program makes"
        failed=1
    fi
done < <(cd "$out" && find . -type f | sed 's|^\./||' | sort)
((failed)) || echo "make-test-data: every made file is the committed one"
exit $failed
