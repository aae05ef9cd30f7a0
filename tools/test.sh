#!/usr/bin/env bash
# Builds the editor and runs every test: the suite as built, the table tool's tables through real
# spreadsheets, the Windows build's tests under Wine, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
# Prints one line per stage and a closing count; everything the builds and tests said is in
# build/test.log, and the output of a stage that fails is shown as well.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=20
mkdir -p build
log=build/test.log
: > "$log"
passed=0
failed=0

# Runs a command with its output going to the log only; when it fails, the output is shown.
quietly() {
    local output status=0
    output=$(mktemp)
    "$@" > "$output" 2>&1 || status=$?
    cat "$output" >> "$log"
    if ((status)); then
        cat "$output"
    fi
    rm -f "$output"
    return "$status"
}

stage_line() {
    printf '%-26s %s\n' "$1" "$2"
}

# Headings in the log, so a stage's output can be found in it.
log_heading() {
    echo "==== $*" >> "$log"
}

# A tree that failed to build counts as one failure: its tests cannot say more.
build_failed() {
    stage_line "$1" "build failed"
    failed=$((failed + 1))
}

# Runs a stage's command with its output going to the log only, and adds what it counted to
# the totals. `counts FILE` prints how many passed and how many ran, read from the summary line
# in the stage's output, or nothing when there is none: then the stage ran nothing or never
# finished, which counts as one failure, and `none` says so beside its output. When some
# failed, the output is shown without the lines that match `passes`, those of what passed.
run_counted() {
    local stage=$1 heading=$2 none=$3 counts=$4 passes=$5
    shift 5
    local output start=$SECONDS
    output=$(mktemp)
    log_heading "$heading"
    "$@" > "$output" 2>&1 || true
    cat "$output" >> "$log"
    local good total
    read -r good total <<< "$("$counts" "$output")"
    if [[ -z $total ]]; then
        cat "$output"
        stage_line "$stage" "$none"
        failed=$((failed + 1))
    else
        if ((good < total)); then
            grep -Ev "$passes" "$output" || true
        fi
        passed=$((passed + good))
        failed=$((failed + total - good))
        stage_line "$stage" "$good passed, $((total - good)) failed ($((SECONDS - start)) s)"
    fi
    rm -f "$output"
}

# CTest's summary, "N tests failed out of M", as run_counted's counts.
ctest_counts() {
    local summary bad total
    summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$1") || return 0
    read -r bad _ _ _ _ total <<< "$summary"
    echo "$((total - bad)) $total"
}

# Runs CTest on a built tree and adds its counts to the totals. What the failing tests said is
# shown without a line for every test that started or passed.
run_tests() {
    local stage=$1 tree=$2
    shift 2
    run_counted "$stage" "$stage" "CTest ran no test" ctest_counts \
        '^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed )' \
        ctest --test-dir "$tree" --output-on-failure --parallel "$jobs" "$@"
}

# A tree is configured once: later runs only build it (the build configures it again by
# itself when a CMakeLists.txt changes), unless this script asks for other settings.
configure_once() {
    local tree=$1
    shift
    local settings="$tree/test-settings"
    if [[ -f $tree/build.ninja && -f $settings && $(cat "$settings") == "$*" ]]; then
        return 0
    fi
    # Chained: called as a condition, a function does not stop at a failing command.
    cmake -S . -B "$tree" -G Ninja "$@" && echo "$*" > "$settings"
}

# The round trips' last line, "N of M round trips as expected", as run_counted's counts.
round_trip_counts() {
    local summary good total
    summary=$(grep -Eo '^[0-9]+ of [0-9]+ round trips as expected' "$1") || return 0
    read -r good _ total _ <<< "$summary"
    echo "$good $total"
}

# Real spreadsheets, each case a round trip of an exported table.
run_round_trips() {
    run_counted "spreadsheet round trips" "spreadsheet round trips (installs missing packages)" \
        "ran no round trip" round_trip_counts '^ok ' bash tests/spreadsheet/spreadsheet_round_trips.sh build
}

log_heading "build (installs missing packages)"
if quietly bash tools/build.sh; then
    run_tests "tests" build
    run_round_trips
else
    build_failed "tests"
    build_failed "spreadsheet round trips"
fi

# The Windows build, cross-built by its own script; its tests run here so that they are
# counted.
log_heading "build-windows (installs missing packages)"
if quietly bash tools/build-windows.sh --no-tests; then
    source tools/wine.sh
    start_wine
    run_tests "tests on Windows (Wine)" build-windows
    stop_wine
else
    build_failed "tests on Windows (Wine)"
fi

# vptr is left out: a test runs out of file handles on purpose, and that check needs a pipe
# to look at memory, so it would report a fault that is not there. Benchmarks time nothing
# meaningful under the sanitizers, and the package test builds the package from the source,
# whatever tree runs it: once, in the plain build, is enough.
sanitize_flags="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all"
sanitize_flags+=" -fno-omit-frame-pointer"
log_heading "build-sanitize"
if quietly configure_once build-sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$sanitize_flags" -DSTADEDIT_BENCHMARKS=OFF &&
    quietly cmake --build build-sanitize --parallel "$jobs"; then
    UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan_suppressions.txt \
        run_tests "tests under ASan+UBSan" build-sanitize \
        --label-exclude package
else
    build_failed "tests under ASan+UBSan"
fi

fuzz_targets=(csv_reader integer_text search table_import title_case workbook_reader)
log_heading "build-fuzz"
if quietly configure_once build-fuzz -DSTADEDIT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" &&
    quietly cmake --build build-fuzz --parallel "$jobs"; then
    for target in "${fuzz_targets[@]}"; do
        # New inputs go to a scratch folder; the seeds in fuzz/corpus stay as committed.
        scratch=$(mktemp -d)
        log_heading "fuzzing $target"
        if quietly build-fuzz/fuzz/${target}_fuzzer -max_total_time="$fuzz_seconds" -timeout=10 \
            -artifact_prefix="$scratch/" "$scratch" "fuzz/corpus/$target"; then
            runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -n 1 | grep -o '[0-9]*' || true)
            stage_line "fuzzing $target" "passed: $runs inputs in $fuzz_seconds s"
            passed=$((passed + 1))
            rm -rf "$scratch"
        else
            stage_line "fuzzing $target" "failed; the input that did it is in $scratch"
            failed=$((failed + 1))
        fi
    done
else
    for target in "${fuzz_targets[@]}"; do
        build_failed "fuzzing $target"
    done
fi

echo "Full log: $log"
echo "$passed passed, $failed failed"
((failed == 0))
