#!/bin/sh
# Sets up a Debian 12 machine for the editor, builds it, and then starts it ("run") or runs every
# test ("test"). Packages that are already installed are not fetched again.
set -eu

mode=${1:-run}
case "$mode" in
    run | test) ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

# The messages hold Chinese characters, which DejaVu lacks. The live
# output's module links OLA's client library, found through pkg-config.
packages="cmake make g++ qt6-base-dev fonts-dejavu-core fonts-wqy-microhei pkg-config libola-dev"
# The test run adds the sanitizer build's compiler, the format check of CI and the checkers of the
# desktop files; Xvfb and a session bus let the benchmark time the editor's start-up under X on a
# machine without a desktop; the live output's tests start olad of their own; the QLC+ fixture library
# is what the import's and the fixture library's tests and figures run over when it is installed.
[ "$mode" = test ] && packages="$packages clang-14 libclang-rt-14-dev clang-format desktop-file-utils \
    libxml2-utils shared-mime-info xvfb dbus-daemon ola qlcplus-data"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing:$missing"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi

jobs=$(nproc)
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKD4_WERROR=ON
cmake --build "$build" -j "$jobs"

if [ "$mode" = run ]; then
    exec "$build/bin/kd4-profile-creator"
fi

(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

# The sanitizer build: clang, AddressSanitizer with its leak check and UndefinedBehaviorSanitizer
# over the whole project, in a build directory of its own. Every test runs again there, and any
# report fails it. Then the profile reader's fuzz target, from the same build, runs for about a
# minute with the expected files of the tests as seeds; any finding stops the fuzzer with an error.
checked="$top/build-sanitize"
cmake -S "$top" -B "$checked" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKD4_WERROR=ON -DKD4_SANITIZE=ON \
    -DKD4_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$checked" -j "$jobs"
(cd "$checked" && ctest --output-on-failure -j "$jobs")
rm -rf "$checked/corpus"
mkdir -p "$checked/corpus"
cp "$top"/tests/data/*.LDF "$checked/corpus/"
"$checked/fuzz/kd4_fuzz_profile_reader" -max_total_time=60 -timeout=10 -print_final_stats=1 \
    -dict="$top/fuzz/profile_reader.dict" -artifact_prefix="$checked/" "$checked/corpus"

# The definition import's fuzz target, half a minute from the hand-written definitions of the tests.
rm -rf "$checked/corpus-definitions"
mkdir -p "$checked/corpus-definitions"
cp "$top"/tests/data/*.qxf "$checked/corpus-definitions/"
"$checked/fuzz/kd4_fuzz_definition_import" -max_total_time=30 -timeout=10 -print_final_stats=1 \
    -dict="$top/fuzz/definition_reader.dict" -artifact_prefix="$checked/" "$checked/corpus-definitions"

# The block paste's fuzz target, a few seconds from a block as a spreadsheet copies it (the first two
# bytes pick the grid, the cell and the idle columns).
rm -rf "$checked/corpus-blocks"
mkdir -p "$checked/corpus-blocks"
printf '\001\000CH1\tCH2\n1\t2\n255\t\n' >"$checked/corpus-blocks/block"
"$checked/fuzz/kd4_fuzz_block_paste" -max_total_time=5 -timeout=10 -print_final_stats=1 \
    -dict="$top/fuzz/block_paste.dict" -artifact_prefix="$checked/" "$checked/corpus-blocks"
