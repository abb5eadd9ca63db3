# Sourced by tools/run.sh and tools/test.sh: installs the Debian packages a step needs when
# they are missing. The package system says what is installed; as root the packages are
# installed at once, otherwise the apt-get line to run is printed and the script stops.

# missing_packages PACKAGE...: prints those not installed, one a line.
missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q ' installed$' ||
      echo "$package"
  done
}

# install_packages PURPOSE PACKAGE...: makes sure every package is installed.
install_packages() {
  local purpose=$1
  shift
  # Not a Debian system: nothing to ask; the build says what it lacks.
  command -v dpkg-query >/dev/null || return 0
  local need
  mapfile -t need < <(missing_packages "$@")
  ((${#need[@]})) || return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing what $purpose needs: ${need[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
  else
    echo "$purpose needs these packages; install them with:" >&2
    echo "  sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
}
