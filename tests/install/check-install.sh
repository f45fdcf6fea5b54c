#!/usr/bin/env bash
# The checks of tests/install/CMakeLists.txt; the first argument names the check. Exit status 77
# (a skipped test) when a Debian tool it needs is missing.
set -euo pipefail

skip() {
    echo "SKIPPED: $1 is not installed (package $2; scripts/setup installs it)"
    exit 77
}
need() { command -v "$1" >/dev/null 2>&1 || skip "$1" "$2"; }
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/zentavo-install.XXXXXX")
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT

# A PNG's width and height from its header, "W H".
png_size() {
    local bytes
    read -r -a bytes < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((bytes[0] << 24) + (bytes[1] << 16) + (bytes[2] << 8) + bytes[3])) $(((bytes[4] << 24) + (bytes[5] << 16) + (bytes[6] << 8) + bytes[7]))"
}

# The game in a prefix, as a player's desktop starts it: no --assets, so it finds its asset root
# from its own place. From the logo through the day's bonus to the lobby, then the play button,
# nine seats and a table's first hand, folded at the player's first turn and played out.
play_first_hand() {
    local game=$1 run=$work/run
    mkdir -p "$run"
    cat >"$run/script.txt" <<'SCRIPT'
wait 1
wait 1.5
tap 360 1150
wait 8
tap 360 1150
wait 1
tree lobby.json
tap 360 860
wait 1
tap 200 880
wait 20
tree table.json
key f
wait 30
SCRIPT
    (cd "$run" && env LC_ALL=C ASAN_OPTIONS=detect_leaks=0 "$game" --headless --data-dir data --seed 1 \
        --script script.txt >out.txt 2>&1) || fail "the installed game failed: $(cat "$run/out.txt")"
    grep -q '"scene" *: *"MainLayer"' "$run/lobby.json" || fail "the installed game did not reach the lobby"
    grep -q '"scene" *: *"Zentavo9Layer"' "$run/table.json" || fail "the installed game did not open the table"
    cat "$run"/data/history/*.txt 2>/dev/null | grep -q '^\*\*\* SUMMARY \*\*\*$' ||
        fail "the installed game finished no hand"
    if grep -q 'missing asset' "$run/out.txt"; then fail "$(grep 'missing asset' "$run/out.txt")"; fi
}

case $1 in
desktop)
    need desktop-file-validate desktop-file-utils
    desktop-file-validate "$2" || fail "desktop-file-validate refused $2"
    grep -q '^Categories=.*Game;.*CardGame;' "$2" || fail "$2 is not in the Game and CardGame categories"
    grep -q '^Comment\[ko\]=' "$2" || fail "$2 has no translated comments"
    ;;
metainfo)
    need appstreamcli appstream
    appstreamcli validate --no-net "$2" || fail "appstreamcli refused $2"
    # Every screenshot named is one the build's script took, at the size the file says.
    shots=$(grep -o '<image[^>]*>[^<]*' "$2" | sed 's#.*/##')
    [[ -n $shots ]] || fail "$2 names no screenshot"
    for shot in $shots; do
        [[ -f $3/$shot ]] || fail "the build took no screenshot $3/$shot"
        [[ $(png_size "$3/$shot") == "720 1280" ]] || fail "$3/$shot is $(png_size "$3/$shot"), not 720 x 1280"
    done
    ;;
manpage)
    # Generated from --help: each option --help lists is in the page, and man reads it without a
    # warning.
    options=$("$2" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p')
    [[ -n $options ]] || fail "$2 --help lists no option"
    for option in $options; do
        grep -qF ".B ${option//-/\\-}" "$3" || fail "the manual page lacks $option"
    done
    need man man-db
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$3" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man warns about $3: $warnings"
    ;;
destdir)
    build=$2 version=$3 id=$4 root=$work/root
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    for file in bin/zentavo bin/zentavo-handeval bin/zentavo-assetgen share/zentavo/fonts/arial.ttf \
        share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/zentavo.6.gz \
        share/doc/zentavo/copyright share/icons/hicolor/scalable/apps/zentavo.svg; do
        [[ -f $root/usr/$file ]] || fail "the install has no /usr/$file"
    done
    for size in 16 22 24 32 48 64 128 256 512; do
        icon=$root/usr/share/icons/hicolor/${size}x$size/apps/zentavo.png
        [[ -f $icon && $(png_size "$icon") == "$size $size" ]] || fail "no $size x $size icon at $icon"
    done
    [[ ! -e $root/usr/share/zentavo/icons ]] || fail "the icons were installed into the asset root too"
    [[ $("$root/usr/bin/zentavo" --version) == "zentavo $version" ]] || fail "--version is not $version"
    play_first_hand "$root/usr/bin/zentavo"
    ;;
deb)
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    cpack --config "$2/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
        fail "cpack failed: $(cat "$work/cpack.log")"
    deb=$(ls "$work"/pkg/zentavo_*.deb)
    [[ $(dpkg-deb -f "$deb" Version) == "$3" ]] || fail "the package's version is not $3"
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libsdl2* ]] || fail "the package's dependencies miss SDL: '$depends'"
    dpkg-deb -x "$deb" "$work/tree"
    ASAN_OPTIONS=detect_leaks=0 "$work/tree/usr/bin/zentavo" --headless --frames 60 --data-dir "$work/data" ||
        fail "the packaged game did not run 60 frames"
    need lintian lintian
    lintian --fail-on error "$deb" || fail "lintian reports errors on $(basename "$deb")"
    ;;
*)
    fail "unknown check '$1'"
    ;;
esac
