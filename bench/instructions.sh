#!/bin/sh
# Instruction counts (callgrind) of the benchmark cases that timings on a
# shared machine blur: noise-free figures to compare against the README's.
#
#     bench/instructions.sh [build]
set -eu
build=${1:-build}
bench="$build/quorvex_bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions executed inside qx::bench::counted for one case.
count() {
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*qx::bench::counted*' \
        --callgrind-out-file="$out/cg" "$bench" --counted "$1" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out/cg"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

echo "instructions (callgrind)"
echo "  name -> position, 1000 look-ups: first name, last name, last/first; last name as long as the first, ratio"
for kind in variables commands menus methods; do
    first=$(count "dispatch/${kind}_first")
    last=$(count "dispatch/${kind}_last")
    same=$(count "dispatch/${kind}_last_of_first_length")
    printf '    %-10s %8s %8s %6s   %8s %6s\n' "$kind" "$first" "$last" "$(ratio "$last" "$first")" \
        "$same" "$(ratio "$same" "$first")"
done
null=$(count all_items/null)
reference=$(count all_items/reference)
warm=$(count all_items/reference_warm)
printf '  all items once: null host %s, reference host %s (first pass; warm %s), module share %s\n' \
    "$null" "$reference" "$warm" "$(ratio "$null" "$reference")"
unchanged=$(count variable/unchanged)
changed=$(count variable/after_change)
widely=$(count variable/after_widely_read_change)
printf '  one variable: unchanged %s; after a value change %s, ratio %s; after an access level change %s, ratio %s\n' \
    "$unchanged" "$changed" "$(ratio "$changed" "$unchanged")" "$widely" "$(ratio "$widely" "$unchanged")"
