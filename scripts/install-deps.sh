#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Idempotent: when everything is present it prints nothing and exits 0.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5sql5-sqlite libqt5opengl5-dev
  libqt5svg5-dev libqt5webkit5-dev libqt5datavisualization5-dev
  libqwt-qt5-dev libqwtplot3d-qt5-dev
  libarmadillo-dev libopenblas-dev liblapack-dev libfftw3-dev
  libsvm-dev libmatio-dev libfreexl-dev libmuparserx-dev zlib1g-dev
  libquazip1-qt5-dev libxlsxwriter-dev
  libboost-dev libboost-thread-dev libboost-math-dev
  libgtest-dev libgmock-dev
  xvfb xauth libgl1-mesa-dri mesa-utils imagemagick xdotool openbox x11-utils
  poppler-utils
)

# Optional: clang with libFuzzer and its OpenMP for the fuzz harnesses (fuzz/)
# and the ThreadSanitizer build (scripts/sanitize.sh).
if [ "${1:-}" = "--fuzz" ] || [ "${1:-}" = "--sanitize" ]; then
  PACKAGES+=(clang libclang-rt-dev libomp-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
