#!/bin/sh
# The one summary line of make test, read from the records the runs left in
# REPORT_DIR: the failure-injection cases, the state-file cases (calls
# at once on one state file, calls killed) and the transport-fault cases (a
# session against a device whose replies go wrong) the tests ran and the
# faults they found (*.figures, lines "name value"), the leak reports in the logs (*.log)
# and, for each fuzz target named, its run (fuzz/run.sh): the executions from
# libFuzzer's final figures, references the target found kept, and a run that
# failed for any other reason as a crash. Exits 1 when any fault was found or
# a named target left no figure.
# usage: tests/robustness_summary.sh REPORT_DIR [FUZZ_TARGET...]
set -eu
dir=$1
shift

figure() {
    cat "$dir"/*.figures 2>/dev/null | awk -v name="$1" '$1 == name { sum += $2 } END { print sum + 0 }'
}
count() {
    grep -c "$1" "$2" || true
}

cases=$(figure failure_cases)
changed=$(figure changed_hresults)
after=$(figure calls_after_failure)
state_cases=$(figure state_file_cases)
transport_cases=$(figure transport_fault_cases)
lost=$(figure lost_writes)
kept=$(figure kept_references)
leaks=$(cat "$dir"/*.log 2>/dev/null | grep -c "ERROR: LeakSanitizer" || true)

crashes=0 missing=0 executions=""
for target in "$@"; do
    log=$dir/fuzz-$target.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null | tail -n 1)
    [ -n "$runs" ] || { missing=$((missing + 1)); runs="no figure"; }
    executions="$executions${executions:+, }$target $runs"
    target_kept=0 target_leaks=0
    [ -f "$log" ] && target_kept=$(count "^kept reference:" "$log") && target_leaks=$(count "ERROR: LeakSanitizer" "$log")
    kept=$((kept + target_kept))
    status=$(cat "$dir/fuzz-$target.status" 2>/dev/null || echo 1)
    [ "$status" -eq 0 ] || [ $((target_kept + target_leaks)) -gt 0 ] || crashes=$((crashes + 1))
done

line="robustness: $cases failure-injection cases, $state_cases state-file cases and $transport_cases transport-fault cases run;"
[ $# -eq 0 ] || line="$line fuzz executions: $executions;"
echo "$line $crashes crashes, $leaks leaks, $kept kept references, $changed changed HRESULTs, $after calls after a failure, $lost lost writes"
[ $((crashes + missing + leaks + kept + changed + after + lost)) -eq 0 ]
