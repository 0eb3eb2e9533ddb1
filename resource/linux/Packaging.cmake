# The Debian package qh77_<version>_<arch>.deb, made by CPack from what
# `cmake --install` installs (tools/setup.sh package; the package test runs
# cpack on the build folder). Dependencies come from the binaries through
# dpkg-shlibdeps; the binaries are stripped; postinst reloads the udev rules
# where udev runs.
find_program(QH_DPKG dpkg)
if(QH_DPKG)
  execute_process(COMMAND ${QH_DPKG} --print-architecture
                  OUTPUT_VARIABLE qh_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(qh_deb_arch ${CMAKE_SYSTEM_PROCESSOR})
endif()

# cpack packages what is built and does not build the whole project first:
# tools/setup.sh builds before it, and the package test, run by CTest beside
# other tests, must not start a build in the same folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qh77)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Nolvar")
set(CPACK_PACKAGE_CONTACT "Nolvar QH77 developers <qh77@nolvar.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench and firmware updater for the QH77 hardness tester")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The long description below the summary; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"tesmara reads the records, live readings, settings and screen pictures of
the QH77 portable Leeb rebound hardness tester over its USB serial port,
keeps measurements in data files, shows tables, statistics and charts and
exports PDF test reports and Excel workbooks. flavet upgrades the
instrument's firmware; qh77-sim plays the instrument for trying the
programs without one.")
set(CPACK_DEBIAN_FILE_NAME "qh77_${PROJECT_VERSION}_${qh_deb_arch}.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${qh_deb_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Chinese interface needs CJK glyphs; "Consolas" stands in as DejaVu Sans Mono.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/resource/linux/postinst ${PROJECT_SOURCE_DIR}/resource/linux/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
