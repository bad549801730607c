#!/usr/bin/env bash
# Set-up for a fresh Debian machine.
#   scripts/setup.sh run   installs what is missing, builds, opens the demo mission
#   scripts/setup.sh test  installs what is missing, builds, runs every test
#                          (also in an AddressSanitizer + UBSan build)
#   scripts/setup.sh windows  installs MinGW-w64 and Wine if missing, builds the
#                          core and ostrakon-cli for Windows (build-win/) and
#                          runs core_tests.exe under Wine
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES="cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libgmock-dev xvfb xauth"
# The cross build takes GoogleTest from the sources libgtest-dev puts in /usr/src.
WINDOWS_PACKAGES="cmake make mingw-w64 wine libgtest-dev"

install_missing() {  # install_missing PACKAGE...
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

build() {  # build DIR [cmake args...]; $TARGETS, when set, names the only targets built
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  # shellcheck disable=SC2086  # one word per target
  cmake --build "$dir" -j"$(nproc)" ${TARGETS:+--target $TARGETS}
}

case "${1:-}" in
  run)
    install_missing $PACKAGES
    TARGETS="ostrakon ostrakon-cli" build build  # what it runs, not the tests
    if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
      exec build/ostrakon examples/demo/scene2.bin
    else
      out="$PWD/build/demo-window.png"
      echo "No display: rendering the editor window offscreen instead."
      QT_QPA_PLATFORM=offscreen build/ostrakon --screenshot "$out" examples/demo/scene2.bin
      echo "Window picture: $out"
    fi
    ;;
  test)
    install_missing $PACKAGES
    build build
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
    build build-asan -DOSTRAKON_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    (cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$(nproc)")
    ;;
  windows)
    install_missing $WINDOWS_PACKAGES
    TARGETS="core_tests ostrakon-cli" build build-win --toolchain cmake/mingw-w64.cmake -DOSTRAKON_GUI=OFF
    # No debug channels, and no offer to install .NET or a browser engine.
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    (cd build-win && wine core_tests.exe)
    ;;
  *)
    echo "usage: scripts/setup.sh run|test|windows" >&2
    exit 2
    ;;
esac
