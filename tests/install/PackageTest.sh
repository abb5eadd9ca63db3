#!/usr/bin/env bash
# cpack -G DEB builds a Debian package of exactly the installed files, under the package's
# prefix (/usr), whose Depends name the package of every shared library the two programs need. The
# package is only inspected, never installed. Exits 77 (skipped) without the package tools.
#   PackageTest.sh CPACK BUILD VELDANPC VELDAN PREFIX BINDIR DATADIR MANDIR SAMPLEDIR VERSION
set -uo pipefail
cpack=$1 build=$2 programs=("$3" "$4") prefix=$5 bindir=$6 datadir=$7 mandir=$8 version=${10}

for tool in dpkg-deb dpkg readelf ldd; do
  command -v "$tool" >/dev/null || { echo "no $tool here: package test skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB"
  exit 1
fi
debs=("$work"/*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || { fail "no single .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}

# ---- Its files --------------------------------------------------------------------------------
root=.${prefix%/}
expected=$(printf '%s\n' "$root/$bindir/VELDAN" "$root/$bindir/VELDANPC" \
  "$root/$datadir/veldan/VELDAN.DAT" "$root/$datadir/veldan/VELDANPC.DAT" \
  "$root/$mandir/man1/VELDAN.1" "$root/$mandir/man1/VELDANPC.1" | sort)
# Regular files and links only: their lines in the listing do not start with "d".
packed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$packed" = "$expected" ] || fail "packed files:
$packed
expected:
$expected"

# ---- Its control fields ---------------------------------------------------------------------
[ "$(dpkg-deb -f "$deb" Package)" = veldan ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
# The package names alone, one a line, without versions or alternatives' bars.
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$')

# The package that ships a library file, trying the path as dpkg may have recorded it with or
# without the /usr of a merged /usr.
owner() {
  local path=$1 candidate
  for candidate in "$path" "$(readlink -f "$path")" "/usr$path" "${path#/usr}"; do
    dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1 | grep . && return 0
  done
  return 1
}

for program in "${programs[@]}"; do
  for soname in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$program" | awk -v so="$soname" '$1 == so { print $3 }')
    [ -n "$path" ] || { fail "$soname of $program not found by ldd"; continue; }
    package=$(owner "$path") || { fail "no package ships $path"; continue; }
    grep -qx -- "$package" <<<"$names" ||
      fail "$(basename "$program") needs $soname from $package, not in Depends: $depends"
  done
done

((failures == 0))
