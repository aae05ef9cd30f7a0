# What both shell tests of the table tool start with (stadium_table_cli_test.sh on Linux,
# stadium_table_cli_windows_test.sh under Wine): a work folder removed at the end, a failure
# that names what went wrong, and a check that the sample folder's files are as they were.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The history of the imports the test makes is kept in the work folder, not the user's.
export XDG_STATE_HOME="$work/state"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
unchanged() {
    diff -r "$work/before" "$work/data" > /dev/null || fail "$1 changed a file"
}
