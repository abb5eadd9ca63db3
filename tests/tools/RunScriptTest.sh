#!/usr/bin/env bash
# tools/run.sh from the outside, in a copy of its folder and of the sample data files, with a
# cmake that builds nothing and programs that only say how they were started: which edition
# each command line starts, with which arguments and in which folder, and what it refuses.
#   RunScriptTest.sh SOURCE
set -uo pipefail
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree/tools" "$tree/data" "$tree/build-run" "$work/bin"
cp "$source/tools/run.sh" "$source/tools/packages.sh" "$tree/tools/"
cp "$source/data/VELDANPC.DAT" "$source/data/VELDAN.DAT" "$tree/data/"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
for program in VELDANPC VELDAN; do
  printf '#!/bin/sh\necho "%s in ${PWD##*/}:" "$@"\n' "$program" >"$tree/build-run/$program"
done
chmod +x "$work/bin/cmake" "$tree/build-run/"*

failures=0
# expect STATUS OUTPUT ARGUMENT...: run.sh with the arguments gives the status and prints the
# line on standard output.
expect() {
  local status=$1 output=$2
  shift 2
  local got
  got=$(PATH="$work/bin:$PATH" "$tree/tools/run.sh" "$@" 2>"$work/stderr")
  local code=$?
  if [ "$code" != "$status" ] || [ "$got" != "$output" ]; then
    echo "FAILED: tools/run.sh $*: status $code, output '$got' (expected $status, '$output')" >&2
    cat "$work/stderr" >&2
    failures=$((failures + 1))
  fi
}

expect 0 "VELDANPC in run:"
expect 0 "VELDANPC in run:" en
expect 0 "VELDAN in run:" ja
expect 0 "VELDANPC in run: --precise" --precise
expect 0 "VELDANPC in run: --precise --help" --precise --help
expect 0 "VELDANPC in run: --precise" en --precise
expect 0 "VELDAN in run: --precise" ja --precise
expect 2 "" fr
grep -q '^usage: tools/run.sh' "$work/stderr" || {
  echo "FAILED: no usage line for an unknown edition" >&2
  failures=$((failures + 1))
}
for file in VELDANPC.DAT VELDAN.DAT; do
  cmp -s "$tree/data/$file" "$tree/run/$file" || {
    echo "FAILED: run/$file is not the sample" >&2
    failures=$((failures + 1))
  }
done

[ "$failures" = 0 ] && echo "tools/run.sh: every command line starts what it should"
exit "$((failures > 0))"
