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

# The captions and messages hold Chinese and full-width characters, which DejaVu lacks.
packages="cmake make g++ qt6-base-dev fonts-dejavu-core fonts-wqy-microhei"
[ "$mode" = test ] && packages="$packages clang-14 libclang-rt-14-dev"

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
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

if [ "$mode" = run ]; then
    exec "$build/src/app/kd4-profile-creator"
fi

cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
