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

# Instructions executed inside qx::bench::counted for one case; further
# arguments are more callgrind options.
count() {
    case_name=$1
    shift
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*qx::bench::counted*' "$@" \
        --callgrind-out-file="$out/cg" "$bench" --counted "$case_name" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out/cg"
}

# Calls from code in objects matching $1 into objects matching $2 in the last
# count: how many, and the instructions executed inside them.
calls_between() {
    awk -v from="$1" -v to="$2" '
        # "(n) name" names object n, "(n)" refers to it again.
        function object(text,   id) {
            id = text
            sub(/\).*/, "", id)
            if (text ~ /^\([0-9]+\) /) { sub(/^\([0-9]+\) /, "", text); names[id] = text }
            return names[id]
        }
        /^ob=/ { caller = object(substr($0, 4)); next }
        /^cob=/ { callee = object(substr($0, 5)); next }
        /^calls=/ {
            split(substr($0, 7), call, " ")
            getline
            target = callee != "" ? callee : caller
            callee = ""
            if (caller ~ from && target ~ to) { calls += call[1]; cost += $2 }
        }
        END { print calls + 0, cost + 0 }' "$out/cg"
}

# a / b, with $3 decimals (3 unless given).
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-3}" 'BEGIN { printf "%." d "f", a / b }'; }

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
set -- $(calls_between libQuorvex 'quorvex_bench|libqxcom')
calls_with_setup=$1 host_side=$2
set -- $(calls_between quorvex_bench libQuorvex)
module_side=$(($2 - host_side))
# Callgrind counts calls while collection is off too (only their instructions
# are left out), which adds the warm-up pass's calls: the calls of one pass
# are what a second pass adds.
count all_items/null_two_passes >/dev/null
set -- $(calls_between libQuorvex 'quorvex_bench|libqxcom')
host_calls=$(($1 - calls_with_setup))
checked_call=$(count host_call/checked --toggle-collect='*NullObject::put_Validity*')
reference=$(count all_items/reference)
warm=$(count all_items/reference_warm)
printf '  all items once: null host %s, reference host %s (first pass; warm %s), module share %s\n' \
    "$null" "$reference" "$warm" "$(ratio "$null" "$reference")"
# The least the null host pass could cost: the host's side of the module's calls
# as they are, and the module's side of each cut to that of a bare checked call.
floor=$(awk -v h="$host_side" -v n="$host_calls" -v c="$checked_call" 'BEGIN { printf "%.0f", h + n * c / 1000 }')
printf '  module share floor: %s calls into the null host, %s instructions inside them; the module'"'"'s side\n' \
    "$host_calls" "$host_side"
printf '    %s, %s a call, of which a bare checked call takes %s: the calls alone %s, share %s\n' \
    "$module_side" "$(ratio "$module_side" "$host_calls" 2)" "$(ratio "$checked_call" 1000 2)" "$floor" \
    "$(ratio "$floor" "$reference")"
unchanged=$(count variable/unchanged)
changed=$(count variable/after_change)
widely=$(count variable/after_widely_read_change)
printf '  one variable: unchanged %s; after a value change %s, ratio %s; after an access level change %s, ratio %s\n' \
    "$unchanged" "$changed" "$(ratio "$changed" "$unchanged")" "$widely" "$(ratio "$widely" "$unchanged")"
