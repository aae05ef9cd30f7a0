# The command line's conventions, one table of cases for both shell tests of the table tool
# (Linux, and Windows under Wine): each case is the arguments (FOLDER for the data folder,
# OUT for a file in the work folder), the status, and a text that standard output or standard
# error must hold.
command_line_cases() {
    local folder=$1 args status said
    while IFS='|' read -r args status said; do
        [[ -z $args ]] && continue
        args=${args//FOLDER/$folder}
        args=${args//OUT/$work\/out}
        status_of_case=0
        # shellcheck disable=SC2086  # the arguments are words of the case, split on purpose
        "$table" $args > "$work/case-out" 2> "$work/case-errors" < /dev/null || status_of_case=$?
        ((status_of_case == status)) &&
            { [[ -z $said ]] || grep -qF -- "$said" "$work/case-out" "$work/case-errors"; } ||
            fail "stadium-table $args: $status_of_case, $(cat "$work/case-out" "$work/case-errors" | head -n 3)"
    done << 'CASES'
export-clubs --find=rovers FOLDER|0|Rovers
export -oOUT.csv FOLDER|0|
export --output=OUT.xlsx FOLDER|0|
import --yes FOLDER OUT.csv|0|0 records changed
import -ny FOLDER OUT.csv|0|0 records would change (dry run: nothing written)
import --dry-run --yes -- FOLDER OUT.xlsx|0|0 records would change
export --dry-runn FOLDER|2|unknown option '--dry-runn'; did you mean '--dry-run'?
export --fnd rovers FOLDER|2|did you mean '--find'?
exprot FOLDER|2|unknown command 'exprot'; did you mean 'export'?
export FOLDER --find|2|--find needs the TEXT to find
export FOLDER -o|2|--output needs the FILE to write
export --format=ods FOLDER|2|unknown format 'ods'
history -y FOLDER|2|usage: stadium-table history
menu bogus|2|usage: stadium-table menu
CASES
}
