#!/usr/bin/env bash
# Builds the editor and runs every test: the suite as built, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
jobs=$(nproc)

echo "== Tests"
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# vptr is left out: a test runs out of file handles on purpose, and that check needs a pipe
# to look at memory, so it would report a fault that is not there.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    > /dev/null
cmake --build build-sanitize --parallel "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

echo "== Fuzzing"
cmake -S . -B build-fuzz -G Ninja -DSTADEDIT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
    > /dev/null
cmake --build build-fuzz --parallel "$jobs"
seconds=20
for target in integer_text search title_case; do
    # New inputs go to a scratch folder; the seeds in fuzz/corpus stay as committed.
    scratch=$(mktemp -d)
    if ! build-fuzz/fuzz/${target}_fuzzer -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$scratch/" "$scratch" "fuzz/corpus/$target" > "$scratch/log" 2>&1; then
        tail -n 40 "$scratch/log"
        echo "fuzzing $target failed; the input that did it is in $scratch"
        exit 1
    fi
    echo "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$scratch/log")"
    rm -rf "$scratch"
done
