#!/bin/sh
# End-to-end cases of the headless game: each runs the real binary on a save folder of its own
# and checks both what it prints and its exit status.
#   app_cases.sh CLAWRUN CONTENT_DIR WORK_DIR CASE
set -u
game="$1"
content="$2"
work="$3/$4"
case_name="$4"

rm -rf "$work"
mkdir -p "$work"
save="$work/save"
out="$work/out"
err="$work/err"

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- stdout"; cat "$out" 2>/dev/null
  echo "--- stderr"; cat "$err" 2>/dev/null
  exit 1
}

# run EXPECTED_STATUS ARGS...: runs the game, output to $out and $err, and checks the status.
run() {
  expected="$1"
  shift
  "$@" >"$out" 2>"$err"
  status=$?
  [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

expect_out() { grep -q -- "$1" "$out" || fail "stdout lacks '$1'"; }
expect_err() { grep -q -- "$1" "$err" || fail "stderr lacks '$1'"; }

# A copy of the build's content with one table's resource replaced.
broken_content() {
  cp -R "$content" "$work/content"
  printf '%s' "$2" >"$work/content/tables/$1.txt"
}

case "$case_name" in
  keeps-the-save)
    run 0 "$game" --frames 3 --data-dir "$save"
    expect_out "level 1, gold 500, diamonds 100"
    expect_out "session 1,"
    run 0 "$game" --frames 3 --data-dir "$save"
    expect_out "level 1, gold 500, diamonds 100"
    expect_out "session 2,"
    [ ! -s "$err" ] || fail "a healthy run wrote to stderr"
    ;;
  verbose-says-what-it-loaded)
    run 0 "$game" --frames 3 --data-dir "$save" --verbose
    expect_err "content from $content"
    expect_err "save $save/prefs.sqlite opened in"
    expect_err "frames stepped in"
    ;;
  broken-table-stops-the-start)
    for table in Loot Item; do
      rm -rf "$work/content" "$save"
      # Not JSON once deciphered is covered by the game's tests; here: cut short, and not cipher text.
      broken_content "$table" "$(head -c 40 "$content/tables/$table.txt")"
      CLAWRUN_CONTENT_DIR="$work/content" run 3 "$game" --frames 3 --data-dir "$save"
      expect_err "table $table cannot be used"
      [ "$(wc -l <"$err")" -eq 1 ] || fail "more than one line for a broken table"
      [ ! -e "$save" ] || fail "the save folder was touched"
    done
    ;;
  missing-content-stops-the-start)
    # Each names its real cause, in one line, before the save is touched.
    printf 'x' >"$work/a-file"
    mkdir -p "$work/no-settings"
    for named in "$work/no-such-folder:the content folder $work/no-such-folder does not exist (named by CLAWRUN_CONTENT_DIR)" \
                 "$work/a-file:the content folder $work/a-file is not a folder" \
                 "$work/no-settings:the build settings file settings.json is missing (content folder $work/no-settings"; do
      CLAWRUN_CONTENT_DIR="${named%%:*}" run 3 "$game" --frames 3 --data-dir "$save"
      expect_err "cannot start: ${named#*:}"
      [ "$(wc -l <"$err")" -eq 1 ] || fail "more than one line for missing content"
      [ ! -e "$save" ] || fail "the save folder was touched"
    done
    ;;
  broken-language-stops-the-start)
    cp -R "$content" "$work/content"
    printf '<texts><text tag="a"' >"$work/content/localization/de.xml"
    CLAWRUN_CONTENT_DIR="$work/content" run 3 "$game" --frames 3 --data-dir "$save"
    expect_err "the language file localization/de.xml (de) cannot be used"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "more than one line for a broken language file"
    [ ! -e "$save" ] || fail "the save folder was touched"
    ;;
  damaged-save-is-left-alone)
    mkdir -p "$save"
    printf 'not a database, but long enough to be read as a header by the store' >"$save/prefs.sqlite"
    cp "$save/prefs.sqlite" "$work/original"
    run 5 "$game" --frames 3 --data-dir "$save"
    expect_err "is damaged"
    expect_err "left the file untouched"
    expect_err "move it aside"
    cmp -s "$save/prefs.sqlite" "$work/original" || fail "the damaged save was changed"
    ;;
  second-instance-is-refused)
    run 0 "$game" --frames 3 --data-dir "$save"
    cp "$save/prefs.sqlite" "$work/original"
    # Another game holds the folder: its id is in the lock file and the lock is held while the
    # second one runs.
    echo 4242 >"$save/save.lock"
    run 4 flock "$save" "$game" --frames 3 --data-dir "$save"
    expect_err "process 4242 holds it"
    cmp -s "$save/prefs.sqlite" "$work/original" || fail "the held save was changed"
    run 0 "$game" --frames 3 --data-dir "$save"
    expect_out "session 2,"
    ;;
  unusable-lock-file-is-refused)
    # A lock file that is a link to another file: nothing is written through it, and the folder
    # is not reported as held by another game.
    mkdir -p "$save"
    printf 'keep me' >"$work/precious"
    ln -s "$work/precious" "$save/save.lock"
    run 5 "$game" --frames 3 --data-dir "$save"
    expect_err "is a symbolic link"
    [ "$(cat "$work/precious")" = "keep me" ] || fail "the link's target was written"
    [ ! -e "$save/prefs.sqlite" ] || fail "the save was touched"
    ;;
  save-without-its-table-is-left-alone)
    for change in "DROP TABLE entries" "ALTER TABLE entries RENAME TO old_entries"; do
      rm -rf "$save"
      run 0 "$game" --frames 3 --data-dir "$save"
      sqlite3 "$save/prefs.sqlite" "$change" || fail "cannot change the save"
      cp "$save/prefs.sqlite" "$work/original"
      run 5 "$game" --frames 3 --data-dir "$save"
      expect_err "is damaged"
      expect_err "move it aside"
      cmp -s "$save/prefs.sqlite" "$work/original" || fail "the save without its table was changed ($change)"
    done
    ;;
  unwritable-header-is-told-at-the-start)
    run 0 "$game" --frames 3 --data-dir "$save"
    # One bit flipped in the header's write-version byte (offset 18).
    printf '\201' | dd of="$save/prefs.sqlite" bs=1 seek=18 count=1 conv=notrunc 2>/dev/null || fail "cannot flip the byte"
    cp "$save/prefs.sqlite" "$work/original"
    run 5 "$game" --frames 3 --data-dir "$save"
    expect_err "damaged or read-only"
    expect_err "move it aside"
    cmp -s "$save/prefs.sqlite" "$work/original" || fail "the unwritable save was changed"
    ;;
  unsaved-progress-fails-the-run)
    run 0 "$game" --frames 3 --data-dir "$save"
    # The save refuses every write from now on (as a read-only file would, even for root).
    sqlite3 "$save/prefs.sqlite" "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;" ||
      fail "cannot add the refusing trigger"
    run 6 "$game" --frames 3 --data-dir "$save"
    expect_out "session 2,"
    [ "$(grep -c 'could not be saved' "$err")" -eq 1 ] || fail "the failed save was not told exactly once"
    expect_err "progress of this run is not saved"
    sqlite3 "$save/prefs.sqlite" "DROP TRIGGER refuse" || fail "cannot drop the trigger"
    run 0 "$game" --frames 3 --data-dir "$save"
    expect_out "session 2,"
    ;;
  layout-is-drawn-alone)
    XDG_DATA_HOME="$work/data" run 0 "$game" --layout SplashOverlay --size 90x160 --screenshot "$work/shot.png"
    expect_out "layout SplashOverlay drawn at 90x160"
    [ "$(head -c 4 "$work/shot.png" | tail -c 3)" = "PNG" ] || fail "no PNG written"
    [ ! -e "$work/data" ] || fail "the viewer touched a save"
    run 2 "$game" --layout SplashOverlay
    expect_err "needs --screenshot"
    ;;
  claw-board-plays-alone)
    XDG_DATA_HOME="$work/data" run 0 "$game" --claw --headless --frames 120 --size 90x160 --screenshot "$work/shot.png"
    expect_out "claw board drawn after 120 frames"
    [ "$(head -c 4 "$work/shot.png" | tail -c 3)" = "PNG" ] || fail "no PNG written"
    [ ! -e "$work/data" ] || fail "the claw board touched a save"
    ;;
  fight-is-played-alone)
    XDG_DATA_HOME="$work/data" run 0 "$game" --fight --headless --chapter 1 --hero 1 --seed 3
    expect_out "chapter 1 with hero 1: \(won\|lost\) after"
    [ ! -e "$work/data" ] || fail "the fight touched a save"
    XDG_DATA_HOME="$work/data" run 0 "$game" --fight --headless --hero 3 --after 20 --size 90x160 --screenshot "$work/shot.png"
    expect_out "still fighting"
    [ "$(head -c 4 "$work/shot.png" | tail -c 3)" = "PNG" ] || fail "no PNG written"
    run 2 "$game" --fight --after 0
    expect_err "--after needs seconds above 0"
    ;;
  bad-layout-is-refused)
    cp -R "$content" "$work/content"
    printf '%s' '{"name": "Broken", "components": [{"type": "SplashCanvas", "overlay": "Nope"}]}' \
      >"$work/content/layouts/Broken.json"
    CLAWRUN_CONTENT_DIR="$work/content" run 8 "$game" --layout Broken --screenshot "$work/shot.png"
    expect_err "cannot instance the layout Broken: layouts/Broken.json: node 'Broken', SplashCanvas.overlay: the reference 'Nope' resolves to nothing"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "more than the loader's line"
    [ ! -e "$work/shot.png" ] || fail "a picture of a layout that was not built"
    ;;
  *)
    fail "no such case"
    ;;
esac
rm -rf "$work"
echo "ok ($case_name)"
