# SPDX-License-Identifier: GPL-3.0-or-later
# The Linux build's: installs the drill like any desktop program (binary, manual page, desktop entry, hicolor icons,
# AppStream metainfo, licence and changelog) and packages it as a .deb and an RPM with CPack.
include(GNUInstallDirs)

set(TAVROLIN_APP_ID org.tavrolin.Tavrolin)
set(TAVROLIN_HOMEPAGE_URL "https://tavrolin.org/" CACHE STRING "Project home page named in the AppStream metainfo")
set(TAVROLIN_SCREENSHOT_URL "https://tavrolin.org/screenshot.png" CACHE STRING
    "Screenshot named in the AppStream metainfo (software centres fetch it from there)")
set(TAVROLIN_RELEASE_DATE 2026-12-20)
# Qt's standard set-up gives installed programs a RUNPATH of $ORIGIN:$ORIGIN/../lib for a bundled
# Qt; against the system's Qt that only sends the loader searching /usr/bin, and in the build tree
# CMake pads the RUNPATH with empty entries to match, which mean the current directory.
set_property(TARGET tavrolin PROPERTY INSTALL_RPATH "")
install(TARGETS tavrolin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripping install (CPack's CPACK_STRIP_FILES) also drops the compiler's .comment and .note
# sections, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tavrolin\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")

install(FILES ${TAVROLIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${TAVROLIN_APP_ID}.metainfo.xml.in ${TAVROLIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAVROLIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size IN LISTS TAVROLIN_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TAVROLIN_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TAVROLIN_APP_ID}.svg)

# Debian wants the changelog and the manual page gzipped, without a name or a time stamp in them.
find_program(GZIP gzip REQUIRED)
configure_file(tavrolin.1.in ${CMAKE_CURRENT_BINARY_DIR}/tavrolin.1 @ONLY)
set(gzipped)
foreach(source ${CMAKE_CURRENT_SOURCE_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/tavrolin.1)
  cmake_path(GET source FILENAME name)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/gz/${name}.gz)
  list(APPEND gzipped ${gz})
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_CURRENT_BINARY_DIR}/gz/${name}
    COMMAND ${GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/gz/${name}
    DEPENDS ${source}
    VERBATIM)
endforeach()
add_custom_target(tavrolin_docs ALL DEPENDS ${gzipped})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gz/tavrolin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The documents differ by distribution. Debian: the machine-readable copyright file (it points to
# /usr/share/common-licenses for the licence text) and the changelog gzipped. RPM distributions:
# the licence's full text under /usr/share/licenses, the changelog as it is (rpm compresses only
# manual and info pages), and the changelog once more in the package header. A plain
# `cmake --install` lays the tree out as the .deb does.
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/gz/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian_docs)
install(FILES changelog DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT rpm_docs EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/${PROJECT_NAME}
        COMPONENT rpm_docs EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME tavrolin)
set(CPACK_PACKAGE_VENDOR "Тавролин")
set(CPACK_PACKAGE_CONTACT "Тавролин maintainers <maintainers@tavrolin.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TAVROLIN_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill in multiplying decimal fractions")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PACKAGE_DESCRIPTION
    "Тавролин shows one multiplication of two decimal fractions at a time;\n\
the pupil types the product on an on-screen keypad and the program\n\
says whether it is right. The window is in Russian.")
# Libraries come from the binary itself; the fonts are what the window puts in place of
# Arial and Times New Roman (Liberation) and of Arial Unicode MS (DejaVu Sans).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")

# The RPM, from the same install rules with the RPM's documents in place of Debian's
# (cpack_options.cmake picks the components for each generator).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cpack_options.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/clamp_times.cmake)
set(CPACK_TAVROLIN_BUILD_DIR ${PROJECT_BINARY_DIR})  # CPack passes on CPACK_* variables only
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE GPL-3.0-or-later)
# RPM distributions start the summary with a capital, Debian's synopsis does not.
set(CPACK_RPM_PACKAGE_SUMMARY "Drill in multiplying decimal fractions")
set(CPACK_RPM_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# openSUSE's group for the subject (Fedora has dropped the tag and ignores it).
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Teaching/Mathematics")
# A desktop program has to be where the desktop looks for it: not relocatable.
set(CPACK_PACKAGE_RELOCATABLE OFF)
# Libraries from the binary through rpm's own ELF dependency generator. Each RPM distribution
# names its font packages its own way (Fedora liberation-sans-fonts, openSUSE liberation-fonts,
# Mageia fonts-ttf-liberation), but rpm's font generator gives every one of them the capability
# font(<family>), so these resolve on all of them.
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_REQUIRES "font(liberationsans), font(liberationserif), font(dejavusans)")
# The program's package owns its own folders only; the shared ones belong to the system
# (filesystem, hicolor-icon-theme).
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/metainfo /usr/share/licenses
    /usr/share/man /usr/share/man/man1 /usr/share/icons /usr/share/icons/hicolor)
foreach(size IN LISTS TAVROLIN_ICON_SIZES ITEMS scalable)
  set(dir /usr/share/icons/hicolor/${size})
  if(NOT size STREQUAL "scalable")
    set(dir ${dir}x${size})
  endif()
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${dir} ${dir}/apps)
endforeach()
set(CPACK_RPM_USER_FILELIST
    "%license /usr/share/licenses/${PROJECT_NAME}/LICENSE" "%doc /usr/share/doc/${PROJECT_NAME}/changelog")
# With SOURCE_DATE_EPOCH set (scripts/release.sh), the build time and the files' times are that moment and the
# build host a fixed name, so two builds of one commit give the same bytes.
# No debuginfo package, and so none of the /usr/lib/.build-id links that pair a binary with it:
# the binary ships stripped, as in the .deb.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define debug_package %{nil}
%define _build_id_links none
%define packager ${CPACK_PACKAGE_CONTACT}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define source_date_epoch_from_changelog 0")

# The changelog in rpm's own form, from the Debian one: "* Sun Dec 20 2026 Name <mail> - 1.0.0-1"
# and one "- " item per "  * " item, newest entry first in both.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS changelog)
file(READ changelog debian_changelog)
string(ASCII 1 semicolon)  # keeps a ";" in the text from splitting the list of lines
string(REPLACE ";" "${semicolon}" debian_changelog "${debian_changelog}")
string(REPLACE "\n" ";" debian_changelog "${debian_changelog}")
set(rpm_changelog "")
set(items "")
foreach(line IN LISTS debian_changelog)
  if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\)")
    set(version ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  \\* (.*)")
    string(APPEND items "- ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^    (.*)")
    string(APPEND items "  ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    string(APPEND rpm_changelog
      "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5} ${CMAKE_MATCH_1}"
      " - ${version}-${CPACK_RPM_PACKAGE_RELEASE}\n${items}\n")
    set(items "")
  endif()
endforeach()
string(REPLACE "${semicolon}" ";" rpm_changelog "${rpm_changelog}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/rpm-changelog "${rpm_changelog}")
set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_CURRENT_BINARY_DIR}/rpm-changelog)
include(CPack)
