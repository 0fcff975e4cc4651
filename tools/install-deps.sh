# Sourced by ./run and ./test: installs the Debian packages the build and the tests use,
# skipping what is already there.
tw_install_deps() {
  local need=()
  local pkgs=(cmake make g++ git g++-mingw-w64-i686 libboost-dev nlohmann-json3-dev googletest libbenchmark-dev
              wine wine32:i386 xvfb xauth fonts-wine imagemagick x11-utils ninja-build time python3
              fp-utils nsis zip icoutils zlib1g-dev libz-mingw-w64-dev)
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  echo "== installing: ${need[*]}"
  local sudo=
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
}
