# The Debian package (make package, or cpack -G DEB in a configured build):
# pennywardston_<version>-1_<arch>.deb holding the installed tree under /usr, with the files
# Debian asks for in /usr/share/doc/pennywardston: the copyright (the licence in Debian's
# machine-readable form) and the Debian changelog. The dependencies on the libraries the program
# links (the ncursesw runtime among them) are computed by dpkg-shlibdeps, never written here.

include(${CMAKE_CURRENT_LIST_DIR}/gzip_file.cmake)

set(PENNYWARDSTON_PACKAGE_MAINTAINER "the Pennywardston authors <authors@pennywardston.invalid>"
    CACHE STRING "Maintainer of the Debian package, as Name <address>")
set(PENNYWARDSTON_PACKAGE_RELEASE 1 CACHE STRING "Debian revision of the package")

# copyright: the holder and the licence text, both read from LICENSE.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
set(copyright_holder "")
set(licence_body "")
foreach(line IN LISTS licence_lines)
  if(copyright_holder STREQUAL "" AND line MATCHES "^Copyright \\(c\\) (.+)$")
    set(copyright_holder ${CMAKE_MATCH_1})
  elseif(NOT copyright_holder STREQUAL "")
    # Continuation lines of a field start with a blank; an empty line is written " ."
    if(line STREQUAL "")
      string(APPEND licence_body "\n .")
    else()
      string(APPEND licence_body "\n ${line}")
    endif()
  endif()
endforeach()
if(copyright_holder STREQUAL "")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line.")
endif()
string(REGEX REPLACE "^(\n \\.)+" "" licence_body "${licence_body}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_holder}
License: Expat${licence_body}
")

set(debian_version ${PROJECT_VERSION}-${PENNYWARDSTON_PACKAGE_RELEASE})
file(WRITE ${PROJECT_BINARY_DIR}/debian/changelog.Debian
"${PROJECT_NAME} (${debian_version}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}; what it brings is in changelog.gz.

 -- ${PENNYWARDSTON_PACKAGE_MAINTAINER}  ${PENNYWARDSTON_RELEASE_DATE_RFC2822}
")
pennywardston_gzip(${PROJECT_BINARY_DIR}/debian/changelog.Debian
                   ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The Debian changelog is for the package alone, not for make install.
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PENNYWARDSTON_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep the payment history of household loans")
set(CPACK_PACKAGE_DESCRIPTION
"Pennywardston keeps the payment history of a household's loans (mortgages and
other instalment loans whose payment includes escrow for insurance and taxes)
and answers a borrower's questions: the balance, the interest paid so far, the
payoff month at the minimum payment, what a shorter term would cost each month,
and what a new loan or a refinance would cost. It is a full-screen program for
a colour terminal, driven by single keystrokes.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PENNYWARDSTON_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
