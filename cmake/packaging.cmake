# Installing and packaging: the programs into bin/, the generated asset tree into
# share/dezevod/assets (where the programs look for it, beside themselves), the menu entry, the
# icon and the AppStream metadata; and a Debian package of all that by CPack
# (`cmake --build BUILD --target package`).

# The desktop's name of the game: the menu entry, the icon and the metadata are called so.
set(DZ_APP_ID com.dezevod.Dezevod)
set(DZ_HOMEPAGE_URL "https://dezevod.example.org" CACHE STRING
    "Home page named by the package and the AppStream metadata; its screenshots/ holds the screenshot")
set(DZ_PACKAGE_CONTACT "Dezevod developers <dezevod@example.org>" CACHE STRING
    "Maintainer of the Debian package")

set(DZ_METAINFO_FILE ${PROJECT_BINARY_DIR}/packaging/${DZ_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${DZ_APP_ID}.metainfo.xml.in ${DZ_METAINFO_FILE}
               @ONLY)

# The rules name the programs, so they are made once every folder has defined its targets.
function(dz_install_and_package)
  # bin/ and share/ stay fixed: the programs find their assets at ../share/dezevod/assets.
  install(TARGETS dezevod-headless RUNTIME DESTINATION bin)
  # The share service and the feed sender, where this build has them.
  foreach(program dezevod-share dezevod-feed)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION bin)
    endif()
  endforeach()
  if(TARGET dezevod)
    install(TARGETS dezevod RUNTIME DESTINATION bin)
    # The web view's engine, the HTTP client and the mixer, which the program loads from
    # ../lib/dezevod beside itself.
    install(TARGETS dz_qt_webengine dz_http_curl dz_sdl_mixer_module LIBRARY DESTINATION lib/dezevod)
    install(DIRECTORY ${DZ_ASSET_DIR}/ DESTINATION share/dezevod/assets PATTERN .keep EXCLUDE)
    install(DIRECTORY ${DZ_ICON_DIR}/ DESTINATION share/icons)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/${DZ_APP_ID}.desktop
            DESTINATION share/applications)
    install(FILES ${DZ_METAINFO_FILE} DESTINATION share/metainfo)
  endif()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME dezevod)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR Dezevod)
  set(CPACK_PACKAGE_CONTACT ${DZ_PACKAGE_CONTACT})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "toy game about a little egg-shaped man")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
         "You do not steer him: you poke, double-tap, stroke, drag, throw, pinch and spread "
         "him, turn, tilt and shake the device, and he answers with animations, moods and "
         "tricks. Twenty-six interactions wait to be discovered.")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DZ_HOMEPAGE_URL})
  # What is loaded or read at run time is named: Qt's window-system plugins and the fonts of the
  # interface texts; the linked libraries (the modules' included) are added once the
  # programs are staged.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-comfortaa, fonts-noto-cjk")
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_depends.cmake)
  include(CPack)
endfunction()
cmake_language(DEFER CALL dz_install_and_package)
