# The Debian package of what CMakeLists.txt installs, with the files Debian
# wants beside the program: the licence as a machine-readable copyright file
# and a compressed changelog of this version.
#   cmake --build build && cd build && DEBFULLNAME=... DEBEMAIL=... cpack -G DEB

include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
set(WEXA_MAINTAINER "WEXA developers <wexa@localhost>" CACHE STRING
    "The package's maintainer, \"Name <address>\", where DEBFULLNAME and DEBEMAIL are not set")

# YYYY-MM-DD as a Debian changelog dates an entry: "Thu, 24 Dec 2026 12:00:00 +0000".
function(wexa_changelog_date out iso)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "The release date is not YYYY-MM-DD: ${iso}")
  endif()
  set(day "${CMAKE_MATCH_3}")
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "${CMAKE_MATCH_2}")
  math(EXPR d "${CMAKE_MATCH_3}")
  # Sakamoto's rule for the day of the week, 0 = Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR month "${m} - 1")
  list(GET offsets ${month} offset)
  if(m LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekdayName)
  list(GET months ${month} monthName)
  set(${out} "${weekdayName}, ${day} ${monthName} ${CMAKE_MATCH_1} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

# The copyright file: the licence's holders (WEXA_COPYRIGHT), and its terms (what follows
# its copyright line) as a paragraph of the copyright format, each line indented, empty lines as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" termsStart)
string(SUBSTRING "${license}" ${termsStart} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(WEXA_LICENSE_BODY " ${terms}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog is written when it is installed, so that it names the
# maintainer of that moment, as the package's control file does.
wexa_changelog_date(WEXA_CHANGELOG_DATE ${WEXA_RELEASE_DATE})
configure_file(${CMAKE_SOURCE_DIR}/packaging/install_changelog.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/install_changelog.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/packaging/install_changelog.cmake)
configure_file(${CMAKE_SOURCE_DIR}/packaging/cpack_project.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/cpack_project.cmake @ONLY)

set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack_project.cmake)
set(CPACK_PACKAGE_NAME wexa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the WEXA developers")
set(CPACK_PACKAGE_CONTACT "${WEXA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven price-index calculator for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "WEXA tells what an amount of money in one year is worth in another, from a\n"
    "yearly consumer price index for every year since 1749, on an 80 x 25 text\n"
    "screen. It shows tables of comparisons, the index database with historical\n"
    "events, and prints them.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the binary links (libncursesw6, libtinfo6, libstdc++6, libc6...) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
