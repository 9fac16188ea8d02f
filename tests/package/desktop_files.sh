#!/usr/bin/env bash
# The files of the desktop integration are valid for the tools that read
# them: AppStream metainfo (appstreamcli), the desktop entry
# (desktop-file-validate), the MIME package (well-formed XML). A tool that
# is not installed skips its check; none installed skips the test (77).
# Arguments: the source's data folder, the configured metainfo file.
set -u
DATA=$1
METAINFO=$2
failures=0
checked=0
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$METAINFO" || failures=$((failures + 1))
    checked=$((checked + 1))
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$DATA/desktop/verbosa.desktop" || failures=$((failures + 1))
    checked=$((checked + 1))
fi
if command -v python3 >/dev/null; then
    python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \
        "$DATA/desktop/verbosa-zor.xml" || failures=$((failures + 1))
    checked=$((checked + 1))
fi
[[ $checked -eq 0 ]] && exit 77
[[ $failures -eq 0 ]] && echo "all passed ($checked checks)"
exit $((failures != 0))
