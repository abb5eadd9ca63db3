#!/usr/bin/env bash
# Builds when needed and starts an edition in run/, the working directory that holds its data
# file. The data file is copied from the sample in data/ only where none exists yet.
#   tools/run.sh       the English edition VELDANPC
#   tools/run.sh ja    the Japanese edition VELDAN
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-en}" in
  en) program=VELDANPC; file=VELDANPC.DAT ;;
  ja) program=VELDAN; file=VELDAN.DAT ;;
  *) echo "usage: tools/run.sh [en|ja]" >&2; exit 2 ;;
esac

cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)" --target "$program" >/dev/null
mkdir -p run
[ -e "run/$file" ] || cp "data/$file" "run/$file"
cd run
exec "../build/$program"
