# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Installing the Debian packages a script needs, for the scripts that source
# this file:
#
#   install_missing PACKAGE...
#
# installs those of the PACKAGEs that dpkg does not list as installed, with
# apt and without recommended packages, as root or through sudo. Nothing
# happens, not even apt-get update, when everything is there, so that a
# machine without network or root runs the scripts as long as it has the
# packages. The messages begin with the calling script's name.

# Runs a command as root: directly when this is root, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "${0##*/}: missing packages need root to install: run this as root or install sudo" >&2
    exit 1
  fi
}

install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "${0##*/}: installing ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}
