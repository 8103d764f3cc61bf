#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sign.sh FILE: signs the Windows program FILE (an .exe) in place with osslsigncode, Authenticode with SHA-256,
# with the certificate and key that these variables name (docs/packaging.md):
#   TAVROLIN_SIGN_CERT           the certificate chain, PEM or DER; or a PKCS#12 file (.pfx, .p12) with the key in it
#   TAVROLIN_SIGN_KEY            the private key, PEM or DER (not with a PKCS#12 file)
#   TAVROLIN_SIGN_PASSWORD_FILE  a file holding the key's password, if it has one
#   TAVROLIN_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamping server, if the signature is to outlive the certificate
# Only file names reach osslsigncode's command line, never the key or its password. Without TAVROLIN_SIGN_CERT it
# leaves FILE as it is.
set -euo pipefail
file=$1
[ -n "${TAVROLIN_SIGN_CERT:-}" ] || exit 0
args=(-h sha256 -n "Тавролин" -i "https://tavrolin.org/")
case "$TAVROLIN_SIGN_CERT" in
  *.pfx | *.p12 | *.PFX | *.P12) args+=(-pkcs12 "$TAVROLIN_SIGN_CERT") ;;
  *)
    [ -n "${TAVROLIN_SIGN_KEY:-}" ] || { echo "sign: TAVROLIN_SIGN_KEY names no key for $TAVROLIN_SIGN_CERT" >&2; exit 1; }
    args+=(-certs "$TAVROLIN_SIGN_CERT" -key "$TAVROLIN_SIGN_KEY")
    ;;
esac
[ -z "${TAVROLIN_SIGN_PASSWORD_FILE:-}" ] || args+=(-readpass "$TAVROLIN_SIGN_PASSWORD_FILE")
[ -z "${TAVROLIN_SIGN_TIMESTAMP_URL:-}" ] || args+=(-ts "$TAVROLIN_SIGN_TIMESTAMP_URL")
rm -f "$file.signed"
osslsigncode sign "${args[@]}" -in "$file" -out "$file.signed" >"$file.sign.log" 2>&1 ||
  { cat "$file.sign.log" >&2; rm -f "$file.signed"; echo "sign: signing $file failed" >&2; exit 1; }
mv "$file.signed" "$file"
rm -f "$file.sign.log"
