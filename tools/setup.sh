#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), builds
# everything, then either starts the workbench (`run`), runs the whole test
# suite without a display (`test`) or makes the Debian package (`package`).
#
#   tools/setup.sh run      install, build, start tesmara from build/bin
#   tools/setup.sh test     install, build, run every test through CTest, then
#                           the link, protocol and archive tests in a sanitizer build
#   tools/setup.sh build    install and build only
#   tools/setup.sh package  install, build, write build/qh77_<version>_<arch>.deb
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QH_BUILD_DIR:-$root/build}

packages=(
  # compiler and build
  g++ cmake make pkg-config
  # Qt 5.15: widgets, serial port enumeration, charts, Qt Test, lrelease/lupdate
  qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev libqt5charts5-dev libqt5svg5-dev
  qttools5-dev qttools5-dev-tools
  # Qt's own Chinese translation of its widgets (widgets_zh_cn.qm)
  qttranslations5-l10n
  # fonts: CJK glyphs for the Chinese interface, a monospaced face for "Consolas"
  fonts-wqy-microhei fonts-dejavu-core
  # the Excel workbook writer, CRC-32 (zlib)
  libxlsxwriter-dev zlib1g-dev
  # Boost.Math (header-only): Student's t quantiles for the outlier test
  libboost-dev
  # test tools: PDFs read back with pdftotext, workbooks with openpyxl
  poppler-utils python3 python3-openpyxl
  # the Debian package (dpkg-shlibdeps, file) and its checks: lintian, the
  # desktop entry and AppStream validators
  dpkg-dev file lintian desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QH_CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"

case "$mode" in
  run)
    cd "$build/bin"
    exec ./tesmara "${@:2}"
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    (cd "$build" && ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 900)
    # The tests of the port and of the parsers of outside bytes (link,
    # protocol, archive) once more under AddressSanitizer and
    # UndefinedBehaviorSanitizer, in a build of their own; the first report
    # fails the run. QH_SKIP_SANITIZER=1 leaves it out.
    if [ "${QH_SKIP_SANITIZER:-0}" != 1 ]; then
      asan=${QH_SANITIZER_BUILD_DIR:-$build-asan}
      cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_SANITIZE=ON ${QH_CMAKE_ARGS:-}
      cmake --build "$asan" --parallel "$(nproc)" --target sanitizer_tests
      cd "$asan"
      exec ctest --output-on-failure --no-tests=error -L sanitizer --parallel "$(nproc)" --timeout 900
    fi
    ;;
  build)
    ;;
  package)
    cd "$build"
    cpack -G DEB
    ls "$build"/qh77_*.deb
    ;;
  *)
    echo "usage: $0 run|test|build|package" >&2
    exit 2
    ;;
esac
