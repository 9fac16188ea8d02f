#!/usr/bin/env bash
# The Debian package, unpacked into a scratch folder with dpkg -x and run
# from a copy elsewhere: verbosa-cli finds its version, makes texts and
# replaces synonyms with the packaged standard dictionary, with the build
# tree out of reach (no VERBOSA_DATA_DIR, the build's data folder hidden).
# Skipped (77) without dpkg-deb, or in a build without the window (CPack
# packs the whole install).
# Arguments: the build folder.
set -u
BUILD=$1
command -v dpkg-deb >/dev/null || { echo "dpkg-deb missing: skipped"; exit 77; }
[[ -x $BUILD/src/ui/verbosa ]] || { echo "no window program in $BUILD: skipped"; exit 77; }
WORK=$(mktemp -d)
trap 'chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
source "$(dirname "$0")/../shell/expect.bash"

(cd "$BUILD" && cpack -G DEB -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1) || {
    cat "$WORK/cpack.log"
    exit 1
}
deb=$(ls "$WORK"/cpack/verbosa_*_amd64.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
expect_eq "file name" "verbosa_${version}_amd64.deb" "$(basename "$deb")"

# Depends: the shared libraries' packages and what is used without linking.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libicu72 libssl3 libpugixml1v5 xdg-utils qt6-translations-l10n; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

# Every file an installed program needs.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' | sort >"$WORK/files"
for file in usr/bin/verbosa usr/bin/verbosa-cli usr/share/verbosa/base.dat \
    usr/share/verbosa/DefaultText.txt usr/share/verbosa/manual/index.html \
    usr/share/verbosa/FunctionWords.txt usr/share/verbosa/AnimateNouns.txt \
    usr/share/applications/verbosa.desktop usr/share/mime/packages/verbosa-zor.xml \
    usr/share/icons/hicolor/scalable/apps/verbosa.svg \
    usr/share/icons/hicolor/48x48/apps/verbosa.png \
    usr/share/metainfo/io.github.orvane.verbosa.metainfo.xml \
    usr/share/man/man1/verbosa.1 usr/share/man/man1/verbosa-cli.1 \
    usr/share/bash-completion/completions/verbosa-cli \
    usr/share/zsh/vendor-completions/_verbosa-cli usr/share/doc/verbosa/LICENSE \
    usr/share/doc/verbosa/THIRD-PARTY-NOTICES; do
    grep -qx "$file" "$WORK/files" || fail "missing in the package: $file"
done

# Unpacked, then moved: the data is found beside the program wherever it is.
dpkg -x "$deb" "$WORK/unpacked"
mkdir -p "$WORK/moved/elsewhere"
mv "$WORK/unpacked/usr" "$WORK/moved/elsewhere/usr"
cli=$WORK/moved/elsewhere/usr/bin/verbosa-cli
# The build's own data and dictionary out of reach.
hidden=()
for folder in "$BUILD/data"; do
    [[ -d $folder ]] && mv "$folder" "$folder.hidden-by-package-test" && hidden+=("$folder")
done
restore() { for folder in "${hidden[@]}"; do mv "$folder.hidden-by-package-test" "$folder"; done; }
trap 'restore; chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT

run() { env -u VERBOSA_DATA_DIR HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" "$cli" "$@"; }
expect_eq "--version" "verbosa-cli $version" "$(run --version)"
expect_eq "generate" "a b " "$(printf '{a|b}' | run generate - --order --separator ' ' --quiet)"
printf 'хороший день' >"$WORK/t.txt"
out=$(run synonyms "$WORK/t.txt" --no-recent 2>"$WORK/err")
expect_eq "synonyms status" "0 " "$? $(cat "$WORK/err")"
[[ $out == *"{хороший|"* ]] || fail "synonyms from the packaged dictionary: $out"
finish
