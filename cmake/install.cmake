# Installation and packaging: where the programs and their files go, the
# device access rule, the desktop entry with its icons and metainfo, and the
# Debian package.
#
#   cmake --install build --prefix /usr/local
#   cd build && cpack -G DEB
#
# Included from the top before the targets exist: the names are set here, the
# install rules are added once the whole tree is read.

include(GNUInstallDirs)

# Installing and packaging take what the build made; they do not build the
# whole tree (tests, benchmarks) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# The desktop id names the desktop entry, the icon and the metainfo alike.
set(QV_APP_ID com.quorvex.Configurator)
set(QV_RELEASE_DATE 2026-12-15)
set(QV_DATA_SUBDIR quorvex)
set(QV_UDEV_RULE_NAME 70-quorvex.rules)
# Relative to the prefix: udev reads /usr/lib/udev/rules.d, never lib64 or a
# multiarch folder, so this is not CMAKE_INSTALL_LIBDIR.
set(QV_UDEV_RULES_DIR lib/udev/rules.d CACHE STRING "Folder of udev rules, relative to the prefix")
set(QV_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/udevgen ${CMAKE_BINARY_DIR}/tools/udevgen)

configure_file(${PROJECT_SOURCE_DIR}/data/${QV_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${QV_APP_ID}.metainfo.xml @ONLY)

# The helper the program runs through pkexec to install the rule (fixed
# command, no arguments); it finds the rule relative to itself.
set(QV_HELPER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/quorvex)
file(RELATIVE_PATH QV_HELPER_TO_RULES ${CMAKE_INSTALL_PREFIX}/${QV_HELPER_DIR} ${CMAKE_INSTALL_PREFIX}/${QV_UDEV_RULES_DIR})
# The build folder mirrors the installation (bin, lib/udev/rules.d,
# libexec/quorvex), so a program run from it can offer the helper too.
configure_file(${PROJECT_SOURCE_DIR}/tools/udev/install-udev-rule.in ${CMAKE_BINARY_DIR}/${QV_HELPER_DIR}/install-udev-rule
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
               WORLD_EXECUTE)

function(qv_install_rules)
  # The program finds its data folder from its own place, so an installation
  # carries no absolute path and can be moved as a whole.
  file(RELATIVE_PATH bin_to_data ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/${QV_DATA_SUBDIR})
  target_compile_definitions(qv_appcore PRIVATE QV_BIN_TO_DATA="${bin_to_data}" QV_APP_ID="${QV_APP_ID}")
  file(RELATIVE_PATH bin_to_helper ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${QV_HELPER_DIR})
  target_compile_definitions(qv_shell PRIVATE QV_BIN_TO_HELPER="${bin_to_helper}/install-udev-rule")
  # The HID layer's hint names the rule it needs.
  target_compile_definitions(qv_hid PRIVATE QV_UDEV_RULE_NAME="${QV_UDEV_RULE_NAME}")

  set(data ${CMAKE_INSTALL_DATADIR}/${QV_DATA_SUBDIR})
  install(TARGETS quorvex quorvexctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/skins DESTINATION ${data})
  install(FILES ${CMAKE_BINARY_DIR}/bin/Icon.ico ${CMAKE_BINARY_DIR}/bin/IconUnplug.ico DESTINATION ${data})
  install(FILES ${QV_UDEV_RULE_FILE} DESTINATION ${QV_UDEV_RULES_DIR})
  install(PROGRAMS ${CMAKE_BINARY_DIR}/${QV_HELPER_DIR}/install-udev-rule DESTINATION ${QV_HELPER_DIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/data/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${QV_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

  set(CPACK_PACKAGE_NAME quorvex)
  set(CPACK_PACKAGE_VENDOR Quorvex)
  set(CPACK_PACKAGE_CONTACT "Quorvex <support@quorvex.example>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
      "Configuration utility of the Quorvex V618-PX keyboard and the R27QD dongle")
  set(CPACK_PACKAGE_HOMEPAGE_URL https://quorvex.example/)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # The libraries the programs link decide the dependencies.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # pkexec lets the program install the device access rule when it is missing;
  # the Chinese texts want a font with their glyphs.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkexec")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/debian/postinst)
  include(CPack)
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qv_install_rules)
