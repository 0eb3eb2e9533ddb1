#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), builds
# everything, then either starts the workbench (`run`), runs the whole test
# suite without a display (`test`) or makes the Debian package (`package`).
#
#   tools/setup.sh run      install, build, start tesmara from build/bin
#   tools/setup.sh test     install, build, run every test through CTest (offscreen,
#                           base fonts), the window, chart and report tests again on
#                           an X server (Xvfb) at scale 2 with the wide font set, then
#                           the link, protocol and archive tests in a sanitizer build
#   tools/setup.sh build    install and build only
#   tools/setup.sh package  install, build, write build/qh77_<version>_<arch>.deb
#
# Run it as yourself: it asks for sudo only to install missing packages, so
# the build folder and the programs stay yours.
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
  # the second test pass: the fonts a desktop commonly has besides (other
  # monospaced and CJK faces, metric clones), on an X server of its own
  fonts-noto-mono fonts-noto-cjk fonts-droid-fallback fonts-liberation2 fonts-urw-base35
  xvfb xauth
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
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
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
    # First pass: every test offscreen at scale 1, with the base fonts only
    # (tests/base-fonts.conf.in).
    (cd "$build" && ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 900 -LE display)
    # Second pass: the window, chart and report tests on an X server (xcb)
    # scaled by 2, with every font installed. The screen holds the main
    # window at scale 2 (1292 x 832 becomes 2584 x 1664).
    # A test that found no display counts as skipped; here that fails the run.
    started=$(date +%s)
    (cd "$build" && xvfb-run --auto-servernum --server-args="-screen 0 2800x1800x24 -nolisten tcp" \
      ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 900 -L display) |
      tee "$build/display-pass.log"
    if grep -q '(Skipped)' "$build/display-pass.log"; then
      echo "display pass: tests were skipped (no X server?)" >&2
      exit 1
    fi
    echo "display pass: $(( $(date +%s) - started )) s"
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
