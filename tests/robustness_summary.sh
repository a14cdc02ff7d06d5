#!/bin/sh
# The one summary line of make test, read from the records the runs left in
# REPORT_DIR: the failure-injection cases the tests ran and the faults they
# found (*.figures, lines "name value") and the leak reports in the logs
# (*.log). Exits 1 when any fault was found.
# usage: tests/robustness_summary.sh REPORT_DIR
set -eu
dir=$1

figure() {
    cat "$dir"/*.figures 2>/dev/null | awk -v name="$1" '$1 == name { sum += $2 } END { print sum + 0 }'
}

cases=$(figure failure_cases)
changed=$(figure changed_hresults)
after=$(figure calls_after_failure)
kept=$(figure kept_references)
leaks=$(cat "$dir"/*.log 2>/dev/null | grep -c "ERROR: LeakSanitizer" || true)

echo "robustness: $cases failure-injection cases run; $leaks leaks, $kept kept references, $changed changed HRESULTs, $after calls after a failure"
[ $((leaks + kept + changed + after)) -eq 0 ]
