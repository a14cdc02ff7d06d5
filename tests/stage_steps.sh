# The steps of a test stage run from make test: each prints PASS or FAIL with
# its name, and the stage counts its failures. Sourced by the stage scripts.
failures=0

pass() { echo "PASS $*"; }
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
# Runs a step quietly; prints its output only when it fails.
step() {
    local name="$1"
    shift
    local output
    if output="$("$@" 2>&1)"; then
        pass "$name"
    else
        echo "$output"
        fail "$name"
    fi
}
