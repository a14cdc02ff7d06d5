#!/bin/sh
# Runs the libFuzzer targets of BUILD_DIR side by side, each for SECONDS and
# from its corpus folder CORPUS_DIR/<target> (seeded from the catalogs when
# empty). Leaves in REPORT_DIR, per target, the run's output (fuzz-<target>.log,
# ending with libFuzzer's final figures) and any input that crashed it
# (crash-*, leak-*, timeout-*, oom-*, named after the target).
# usage: fuzz/run.sh BUILD_DIR SECONDS CORPUS_DIR REPORT_DIR TARGET...
set -u
build=$1 seconds=$2 corpus=$3 report=$4
shift 4
mkdir -p "$report"

run() {
    mkdir -p "$corpus/$1"
    "$build/$1_fuzz" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$report/$1-" "$corpus/$1" >"$report/fuzz-$1.log" 2>&1
    echo "$?" >"$report/fuzz-$1.status"
    echo "fuzz $1: $(grep -h '^stat::number_of_executed_units' "$report/fuzz-$1.log") (exit $(cat "$report/fuzz-$1.status"))"
}

for target in "$@"; do
    run "$target" &
done
wait
