#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots/ from the built program, under a
# virtual X server (no window manager, so no title bars), with a scratch HOME
# and XDG folders: the program starts as on a fresh account whose file type
# is registered and whose one-time hints were already seen.
#
#   scripts/screenshots.sh              every shot
#   scripts/screenshots.sh about main   the named shots only
#   scripts/screenshots.sh --list       the shot names
#
# The manual's pictures (the shots named manual_*) go into data/manual/images/,
# where its pages refer to them.
#
# Environment: VERBOSA (the program, default build/src/ui/verbosa),
# SHOT_SIZE (main window size, default 850x550, the window's minimum),
# SHOT_DIR (default docs/screenshots), SHOT_SCREEN (the virtual screen, default
# 1280x800x24; larger for shots at a large size), SHOT_WM (a window manager
# to run, e.g. openbox: title bars and the placement a desktop gives; the
# layout shots start openbox themselves).
#
# Adding a shot: write a function shot_NAME that starts the program with
# start_program, brings the window into the wanted state (keys, clicks,
# wait_for_window) and saves it with save_window or save_screen; list NAME
# in SHOTS. The helpers below are the vocabulary.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

SHOTS=(main about saving_options manual_template manual_links manual_results manual_group_mode
       manual_wizard manual_folder_check layout)

binary=${VERBOSA:-$repo/build/src/ui/verbosa}
size=${SHOT_SIZE:-850x550}
out=${SHOT_DIR:-$repo/docs/screenshots}
screen=${SHOT_SCREEN:-1280x800x24}

if [[ "${1:-}" == "--list" ]]; then
    printf '%s\n' "${SHOTS[@]}"
    exit 0
fi

scripts/install-deps.sh --extras
if [[ ! -x "$binary" ]]; then
    echo "Нет программы $binary: сначала scripts/build.sh" >&2
    exit 1
fi
mkdir -p "$out"

scratch=$(mktemp -d)
xvfb_pid=
program_pid=

cleanup() {
    stop_program
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [[ -n "${KEEP_SCRATCH:-}" ]] && echo "$scratch" && return
    rm -rf "$scratch"
}
trap cleanup EXIT

# --- The virtual display -----------------------------------------------------

start_display() {
    # Xvfb picks a free display number and writes it to the descriptor.
    local numberFile=$scratch/display
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numberFile" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$numberFile" ]] && break
        sleep 0.1
    done
    [[ -s "$numberFile" ]] || { echo "Xvfb не запустился" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$(head -n1 "$numberFile")
    [[ -n "${SHOT_WM:-}" ]] && start_window_manager "$SHOT_WM"
    return 0
}

wm_pid=
start_window_manager() {
    [[ -n "$wm_pid" ]] && return 0
    "$1" >"$scratch/wm.log" 2>&1 &
    wm_pid=$!
    sleep 1
}

# --- A fresh account -----------------------------------------------------------

# Scratch HOME and XDG folders. The settings clear the three one-time hints
# (twelve zero bytes); the two files of the file-type registration keep the
# start-up question away. A shot that wants either removes it before
# start_program.
fresh_account() {
    rm -rf "$scratch/home"
    export HOME=$scratch/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$HOME/runtime
    mkdir -p "$XDG_CONFIG_HOME/Orvane" "$XDG_DATA_HOME/mime/packages" \
        "$XDG_DATA_HOME/applications" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    touch "$XDG_DATA_HOME/mime/packages/verbosa-zor.xml" "$XDG_DATA_HOME/applications/verbosa.desktop"
    cat >"$XDG_CONFIG_HOME/Orvane/Verbosa.ini" <<'EOF'
[GUI%20Settings]
Tips=@ByteArray(\0\0\0\0\0\0\0\0\0\0\0\0)
EOF
}

# --- The program -------------------------------------------------------------

# Starts the program with the given arguments, waits for its main window,
# places it at the top left corner with the shot size, and leaves its id in
# $main_window.
start_program() {
    stop_program
    "$binary" "$@" >"$scratch/program.log" 2>&1 &
    program_pid=$!
    main_window=$(xdotool search --sync --onlyvisible --name 'Verbosa' | head -n1)
    xdotool windowmove "$main_window" 0 0
    xdotool windowsize "$main_window" "${size%x*}" "${size#*x}"
    settle
}

stop_program() {
    if [[ -n "$program_pid" ]]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        program_pid=
    fi
}

# Lets the program paint what the last action changed.
settle() {
    sleep "${1:-0.7}"
}

# Keys to the focused window of the program, e.g. `keys ctrl+o Escape`.
keys() {
    xdotool windowfocus --sync "$main_window" 2>/dev/null || true
    xdotool key --delay 80 "$@"
    settle
}

# Prints the id of a shown window whose title matches the pattern, waiting
# up to five seconds for it; fails when none appears.
wait_for_window() {
    local id
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "Окно «$1» не появилось" >&2
    return 1
}

# Runs an action (a command with its arguments) until a window whose title
# matches the pattern shows, at most three times, and prints the window's id.
# Keys sent right after the start can go astray; a second try catches that.
open_window() {
    local pattern=$1 id
    shift
    for _ in 1 2 3; do
        "$@"
        id=$(wait_for_window "$pattern" 2>/dev/null) && { echo "$id"; return 0; }
        xdotool key Escape Escape
    done
    echo "Окно «$pattern» не появилось" >&2
    return 1
}

# Clicks at a point of a window (coordinates inside the window).
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    settle
}

# Opens a menu of the menu bar by its mnemonic letter, then an item by its
# own, e.g. `menu Cyrillic_pe Cyrillic_o` for "Помощь" → "О программе".
menu() {
    keys "alt+$1" "$2"
}

save_window() {
    import -window "$1" "$out/$2.png"
    echo "$out/$2.png"
}

save_screen() {
    import -window root "$out/$1.png"
    echo "$out/$1.png"
}

# --- The shots -----------------------------------------------------------------

# The main window at its minimum size on the template page.
shot_main() {
    fresh_account
    start_program
    save_window "$main_window" main-window-"$size"
}

# The About box ("Помощь" → "О программе").
shot_about() {
    fresh_account
    start_program
    save_window "$(open_window '^О программе$' menu Cyrillic_pe Cyrillic_o)" about
}

# The saving options ("Файл" → "Опции сохранения...").
shot_saving_options() {
    fresh_account
    start_program
    save_window "$(open_window '^Опции сохранения$' keys alt+Cyrillic_ef Up Up Return)" saving-options
}

# --- The manual's shots ------------------------------------------------------------

manual_out=$repo/data/manual/images
manual_size=1000x660

save_manual_window() {
    mkdir -p "$manual_out"
    import -window "$1" "$manual_out/$2.png"
    echo "$manual_out/$2.png"
}

# A small project of a tea shop, with link insertion on and both link lists
# filled; its path is left in $manual_project.
write_manual_project() {
    local folder=$scratch/project
    mkdir -p "$folder"
    manual_project=$folder/чай.zor
    cat >"$folder/чай.txt" <<'TEMPLATE'
/# Описание магазина #/
#set %чай% = {зелёный|чёрный|белый}
{Добро пожаловать|Здравствуйте}! В нашем магазине вы {найдёте|купите} %чай% чай.
Мы продаём [<, >чай|кофе< и >|какао] {по лучшей цене|со скидкой}.
TEMPLATE
    local switches='' name
    for name in RemoveLeftAndRightSpaceInTheLine RemoveSpacesBeforePunctuationMarks \
        RemoveExtraSpaces SwitchTheFirstLetterOfTheLineToUppercase \
        SwitchTheFirstLetterOfTheSentenceToUppercase AddSpacesAfterPunctuationMarksIfNecessary \
        RemoveExtraPunctuationMarks RemoveExtraParagraph DoNotApplyAutoCorrectionToHtmlTags; do
        switches+="<$name>1</$name>"
    done
    local group1='<Link>/tea.html [чай; зелёный чай]2</Link><Link>/coffee.html [кофе]</Link><Link>/cocoa.html [какао]</Link>'
    local group2='<Link>/ [магазине; магазин]</Link>'
    cat >"$manual_project" <<PROJECT
<ZORProject><TextForGenerationFileName>чай.txt</TextForGenerationFileName>
<TextPage><TextOptions><AllowedLength>1</AllowedLength><AllowedLengthFrom></AllowedLengthFrom><AllowedLengthTo></AllowedLengthTo><EnableAutoCorrection>1</EnableAutoCorrection><AutoCorrectionOptions>$switches</AutoCorrectionOptions></TextOptions>
<GeneralOptions><VersionCount>100</VersionCount><SkipSimilarVersion>0</SkipSimilarVersion><GenerationType>random</GenerationType><InsertLinks>1</InsertLinks><DeletingSimilarVersionsOptions><RemoveOption>exact</RemoveOption><ShingleLength>7</ShingleLength><AllowedPercentOfSimilarity>20</AllowedPercentOfSimilarity></DeletingSimilarVersionsOptions></GeneralOptions></TextPage>
<LinksPage><LinksGlobalOptions><MinSymbolsBetweenLinks>0</MinSymbolsBetweenLinks><SkipTextsNotMatchedAllTotalLinksNumbers>0</SkipTextsNotMatchedAllTotalLinksNumbers><PutLinksInLastParagraphOnly>0</PutLinksInLastParagraphOnly><DoNotAllowLinksWithIdenticalUrls>1</DoNotAllowLinksWithIdenticalUrls><DoNotAllowLinksWithIdenticalAnchors>0</DoNotAllowLinksWithIdenticalAnchors></LinksGlobalOptions>
<LinksGroup><GroupLinksOption><TotalLinks>2</TotalLinks><ChooseMethod>random</ChooseMethod><FrequencyOptions>1</FrequencyOptions></GroupLinksOption><LinkList>$group1</LinkList></LinksGroup>
<LinksGroup><GroupLinksOption><TotalLinks>1</TotalLinks><ChooseMethod>order</ChooseMethod><FrequencyOptions>0</FrequencyOptions></GroupLinksOption><LinkList>$group2</LinkList></LinksGroup></LinksPage></ZORProject>
PROJECT
}

# Starts the program at the manual's size on the shop's project.
start_manual_program() {
    local size=$manual_size
    fresh_account
    write_manual_project
    start_program "$manual_project"
}

# The template page with the shop's template (the program opens on it).
shot_manual_template() {
    start_manual_program
    save_manual_window "$main_window" template-page
}

# The links page, one tab to the right.
shot_manual_links() {
    start_manual_program
    keys ctrl+Tab
    save_manual_window "$main_window" links-page
}

# The results page after a run of the shop's project, started by a click on
# "Генерировать!" (the fourth toolbar button; the buttons keep their places
# whatever the window's width).
shot_manual_results() {
    start_manual_program
    click_at "$main_window" 490 45
    settle 2
    # The pointer leaves the toolbar, so no button is drawn hovered.
    xdotool mousemove --window "$main_window" 500 650
    settle
    save_manual_window "$main_window" results-page
}

# The synonym group mode on the shop's template (Ctrl+M loads the standard
# dictionary first).
shot_manual_group_mode() {
    start_manual_program
    keys ctrl+m
    local window
    window=$(wait_for_window '^Синонимы: групповой режим$')
    settle 1
    save_manual_window "$window" group-mode
}

# The formula wizard (Ctrl+W) as it opens. (Typing Cyrillic phrases into it
# with xdotool loses letters, so the shot leaves the phrases empty.)
shot_manual_wizard() {
    start_manual_program
    keys ctrl+w
    save_manual_window "$(wait_for_window '^Мастер формул$')" wizard
}

# The folder check window (Ctrl+U).
shot_manual_folder_check() {
    start_manual_program
    keys ctrl+u
    save_manual_window "$(wait_for_window '^Проверка текстов на уникальность$')" folder-check
}

# --- Layout shots: every page and the dialogs at the smallest and a large size ---

# The template, links and results pages, the group mode and the folder check
# at 850x550 (the window's minimum) and 1600x1000, under openbox, into
# $out/layout/. Needs a screen of at least 1700x1100 (SHOT_SCREEN); the
# dialogs open at their own size.
shot_layout() {
    command -v openbox >/dev/null && start_window_manager openbox
    mkdir -p "$out/layout"
    local size dir=$out/layout window
    for size in 850x550 1600x1000; do
        fresh_account
        write_manual_project
        start_program "$manual_project"
        import -window "$main_window" "$dir/template-$size.png"
        keys ctrl+Tab
        import -window "$main_window" "$dir/links-$size.png"
        keys ctrl+Return
        settle 2
        import -window "$main_window" "$dir/results-$size.png"
        keys ctrl+Tab
        keys ctrl+m
        window=$(wait_for_window '^Синонимы: групповой режим$')
        settle 1
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        settle
        import -window "$window" "$dir/group-mode-$size.png"
        xdotool key Escape
        settle
        keys ctrl+u
        window=$(wait_for_window '^Проверка текстов на уникальность$')
        import -window "$window" "$dir/folder-check-$size.png"
        xdotool key Escape
        settle
        stop_program
    done
    ls "$dir"/*.png
}

# --- Main ----------------------------------------------------------------------

start_display
wanted=("$@")
[[ ${#wanted[@]} -eq 0 ]] && wanted=("${SHOTS[@]}")
for name in "${wanted[@]}"; do
    if ! declare -F "shot_$name" >/dev/null; then
        echo "Нет такого снимка: $name (scripts/screenshots.sh --list)" >&2
        exit 2
    fi
    "shot_$name"
    stop_program
done
