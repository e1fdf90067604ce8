#!/usr/bin/env bash
# validate-desktop-files.sh <desktop file> <metainfo file>
# Runs the freedesktop validators when they are installed. desktop-file-validate exits non-zero
# only on errors; its warnings count too, since desktop shells quietly drop entries they find
# wrong. Exits 77 (skipped) when neither tool is installed.
set -u
desktop=$1
metainfo=$2
checked=0
failed=0
if command -v desktop-file-validate >/dev/null; then
  checked=1
  output=$(desktop-file-validate "$desktop" 2>&1) || failed=1
  echo "desktop-file-validate: ${output:-no findings}"
  if grep -qE '(error|warning):' <<<"$output"; then failed=1; fi
else
  echo "desktop-file-validate not installed: the menu entry is not checked"
fi
if command -v appstreamcli >/dev/null; then
  checked=1
  appstreamcli validate --no-net "$metainfo" || failed=1
else
  echo "appstreamcli not installed: the metainfo is not checked"
fi
[ "$checked" -eq 0 ] && exit 77
exit "$failed"
