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
    run 4 flock "$save/save.lock" "$game" --frames 3 --data-dir "$save"
    expect_err "process 4242 holds it"
    cmp -s "$save/prefs.sqlite" "$work/original" || fail "the held save was changed"
    run 0 "$game" --frames 3 --data-dir "$save"
    expect_out "session 2,"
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
  *)
    fail "no such case"
    ;;
esac
rm -rf "$work"
echo "ok ($case_name)"
