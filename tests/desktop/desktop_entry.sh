# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the desktop tests: reading the desktop entry.

# entry_key FILE KEY: prints KEY's value in FILE's [Desktop Entry] group.
entry_key() {
  sed -n '/^\[Desktop Entry\]$/,/^\[/{s/^'"$2"'=//p}' "$1"
}
