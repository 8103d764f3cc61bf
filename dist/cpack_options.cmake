# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack once per generator: the program's files go into every package, and each package
# takes its own distribution's documents (the components of dist/CMakeLists.txt).
if(CPACK_GENERATOR STREQUAL "RPM")
  set(docs rpm_docs)
else()
  set(docs debian_docs)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CPACK_TAVROLIN_BUILD_DIR};tavrolin;Unspecified;/"
    "${CPACK_TAVROLIN_BUILD_DIR};tavrolin;${docs};/")
