# The installed game: `cmake --install` lays it out as a desktop game under any prefix, and
# `cpack -G DEB` packs the same files into a .deb. The generated pieces (the menu entry, the
# software-centre data, the manual page, the screenshots) are made in build/packaging; the icons
# come with the asset root, drawn by the asset generator.
include(GNUInstallDirs)

# The id the menu entry and the software centre know the game by.
set(ZENTAVO_APP_ID com.norvela.Zentavo)
# The day the project version above was released (the software centre and the package's
# changelog show it).
set(ZENTAVO_RELEASE_DATE 2027-01-03)
set(ZENTAVO_PACKAGE_MAINTAINER "Norvela <games@norvela.com>" CACHE STRING "The .deb's maintainer")
# Where the release publishes build/packaging/screenshots: software centres fetch screenshots from
# the web, never from the package.
set(ZENTAVO_SCREENSHOT_URL "https://www.norvela.com/games/zentavo/screenshots/${PROJECT_VERSION}"
    CACHE STRING "The web folder of the software centre's screenshots")

set(zentavo_packaging ${CMAKE_BINARY_DIR}/packaging)
set(zentavo_packaging_sources ${PROJECT_SOURCE_DIR}/packaging)

# The one-line summary in every language: Comment[xx]= lines for the menu entry, <summary
# xml:lang="xx"> for the software centre.
file(STRINGS ${zentavo_packaging_sources}/summaries.txt zentavo_summaries ENCODING UTF-8 REGEX "^[^#]")
set(ZENTAVO_DESKTOP_COMMENTS "")
set(ZENTAVO_METAINFO_SUMMARIES "")
foreach(entry IN LISTS zentavo_summaries)
    if(NOT entry MATCHES "^([A-Za-z_]+)\t(.+)$")
        message(FATAL_ERROR "packaging/summaries.txt: '${entry}' is not LANGUAGE<tab>TEXT")
    endif()
    if(CMAKE_MATCH_1 STREQUAL "C")
        string(APPEND ZENTAVO_DESKTOP_COMMENTS "Comment=${CMAKE_MATCH_2}")
        string(APPEND ZENTAVO_METAINFO_SUMMARIES "  <summary>${CMAKE_MATCH_2}</summary>")
    else()
        string(APPEND ZENTAVO_DESKTOP_COMMENTS "\nComment[${CMAKE_MATCH_1}]=${CMAKE_MATCH_2}")
        string(APPEND ZENTAVO_METAINFO_SUMMARIES
            "\n  <summary xml:lang=\"${CMAKE_MATCH_1}\">${CMAKE_MATCH_2}</summary>")
    endif()
endforeach()
execute_process(COMMAND date -R -u -d ${ZENTAVO_RELEASE_DATE} OUTPUT_VARIABLE ZENTAVO_RELEASE_STAMP
    OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${zentavo_packaging_sources}/zentavo.desktop.in
    ${zentavo_packaging}/${ZENTAVO_APP_ID}.desktop @ONLY)
configure_file(${zentavo_packaging_sources}/zentavo.metainfo.xml.in
    ${zentavo_packaging}/${ZENTAVO_APP_ID}.metainfo.xml @ONLY)
configure_file(${zentavo_packaging_sources}/changelog.in ${zentavo_packaging}/changelog @ONLY)

# Made at build time from the built game: the manual page from --help, the screenshots by its script
# mode on a fresh data folder, from the asset root this tree plays with.
add_custom_command(
    OUTPUT ${zentavo_packaging}/zentavo.6 ${zentavo_packaging}/zentavo.6.gz
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:zentavo> -DVERSION=${PROJECT_VERSION}
        -DOUTPUT=${zentavo_packaging}/zentavo.6 -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS zentavo ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page zentavo(6) from zentavo --help"
    VERBATIM)
set(zentavo_screenshots ${zentavo_packaging}/screenshots)
set(zentavo_screenshot_stamp ${zentavo_packaging}/screenshots.stamp)
file(MAKE_DIRECTORY ${zentavo_screenshots})
add_custom_command(
    OUTPUT ${zentavo_screenshot_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf data
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:zentavo> --headless
        --data-dir data --assets ${zentavo_asset_root} --seed 1 --more-feed off --scene lobby
        --script ${zentavo_packaging_sources}/screenshots.txt
    COMMAND ${CMAKE_COMMAND} -E rm -rf data
    COMMAND ${CMAKE_COMMAND} -E touch ${zentavo_screenshot_stamp}
    WORKING_DIRECTORY ${zentavo_screenshots}
    DEPENDS zentavo ${zentavo_packaging_sources}/screenshots.txt
    COMMENT "Taking the software centre's screenshots with the game's script mode"
    VERBATIM)
add_custom_command(
    OUTPUT ${zentavo_packaging}/changelog.gz
    COMMAND gzip -9nkf ${zentavo_packaging}/changelog
    DEPENDS ${zentavo_packaging}/changelog
    VERBATIM)
add_custom_target(packaging ALL DEPENDS ${zentavo_packaging}/zentavo.6.gz ${zentavo_screenshot_stamp}
    ${zentavo_packaging}/changelog.gz)
if(TARGET assets)
    add_dependencies(packaging assets)
endif()

install(TARGETS zentavo zentavo-handeval zentavo-assetgen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The asset root but its icons, which go to the desktop's icon theme.
install(DIRECTORY ${zentavo_asset_root}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zentavo
    PATTERN icons EXCLUDE)
install(DIRECTORY ${zentavo_asset_root}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${zentavo_packaging}/${ZENTAVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zentavo_packaging}/${ZENTAVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${zentavo_packaging}/zentavo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${zentavo_packaging}/changelog.gz ${zentavo_packaging_sources}/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${zentavo_packaging_sources}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME zentavo)

# The .deb: its dependencies come from the shared libraries the binaries link.
set(CPACK_PACKAGE_NAME zentavo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Norvela)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${ZENTAVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZENTAVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.norvela.com/games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The synopsis is the summary above; CPack indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zentavo is a single-player no-limit Texas Hold'em game. Sit at a table of
five or nine seats against computer players, pick the stakes in the lobby
and play hand after hand with a play-money bankroll kept between runs.")
# The labels' fonts for every language the game speaks: Latin, Cyrillic, Korean, Japanese, Chinese,
# Thai and Devanagari.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk")
set(CPACK_GENERATOR DEB)
include(CPack)
