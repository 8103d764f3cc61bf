# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): with SOURCE_DATE_EPOCH set,
# every file and folder gets that time, whatever times the checkout gave the sources that an install copies.
# The .deb's archives take the time from SOURCE_DATE_EPOCH themselves; rpm only lowers later times to it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
    COMMAND_ERROR_IS_FATAL ANY)
endif()
