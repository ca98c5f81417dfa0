#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build's tests, after the native suite (./dev test): builds the game, the sim and
# the unit tests with emcc, then
#   1. runs the unit-test programs under node (the tests that start child processes left out),
#   2. compares the wasm sim with the native sim byte for byte (a script, an autoplay), and the
#      island's tile baked under wasm with the shipped one,
#   3. plays the page in headless Chromium (tests/web/run.js).
# Prints "web: N passed, N failed" last; fails loudly when a tool is missing.
#   tools/web/test.sh BUILD_WEB NATIVE_BUILD
set -uo pipefail
ROOT=$(realpath "$(dirname "$0")/../..")
OUT=$(realpath -m "${1:?usage: test.sh BUILD_WEB NATIVE_BUILD}")
NATIVE=$(realpath "${2:?usage: test.sh BUILD_WEB NATIVE_BUILD}")
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok    $*"; }
fail() { failed=$((failed + 1)); echo "FAIL  $*"; }
finish() {
    echo "web: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

for tool in emcc node npm /usr/bin/chromium xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        fail "the browser tests need $tool, which is not installed"
        finish
    fi
done

UNIT=(economy workers world platform ui foundation crafting windows ads game)
targets=(liftoff liftoff-sim liftoff-navbake)
for t in "${UNIT[@]}"; do targets+=("${t}_tests"); done
if ! "$ROOT/tools/web/build.sh" "$OUT" "${targets[@]}"; then
    fail "the browser build"
    finish
fi
GAME=$OUT/game
NODE=(node --no-experimental-fetch)

# --- 1. the unit tests under node ------------------------------------------------------------
# A test suite is left out when any of its files starts a process (the sim, a display, a fork):
# the browser has no processes, and node's emulation of them is not what is tested here.
skipped_suites() { # folder
    local files
    files=$(grep -lE 'SimPipe|SimProcess|popen|fork\(|system\(|LIFTOFF_SIM_BINARY|execv|VirtualDisplay|LIFTOFF_NAVBAKE|SimRunner' \
        "$ROOT/tests/$1"/*.cpp "$ROOT/tests/$1"/*.h 2>/dev/null)
    [ -n "$files" ] || return 0
    # shellcheck disable=SC2086
    grep -ohE '^(TEST|TEST_F|TEST_P|TYPED_TEST)\(\s*[A-Za-z0-9_]+' $files | sed -E 's/.*\(\s*//' | sort -u
}
for t in "${UNIT[@]}"; do
    # Parameterised suites carry a prefix: "Seeds/KillTest.*".
    filter=""
    for suite in $(skipped_suites "$t"); do filter+="${filter:+:}$suite.*:*/$suite.*"; done
    filter=${filter:+-$filter}
    filter=${filter:-*}
    log=$OUT/unit-$t.log
    if (cd "$GAME" && timeout 900 "${NODE[@]}" "tests/${t}_tests.js" --gtest_brief=1 \
        "--gtest_filter=$filter" >"$log" 2>&1); then
        pass "${t}_tests under node ($(grep -oE '[0-9]+ tests? from [0-9]+ test suites? ran' "$log" | head -n 1))"
    else
        fail "${t}_tests under node: see $log"
        grep -E '^\[  FAILED  \]' "$log" | head -n 10
    fi
done

# --- 2. the same game: wasm sim against native sim ------------------------------------------
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
same() { # name, then the sim's arguments; the script (if any) on standard input
    local name=$1
    shift
    cat >"$scratch/input"
    rm -f "$scratch"/native.db* "$scratch"/wasm.db*
    "$NATIVE/apps/sim/liftoff-sim" --save "$scratch/native.db" "$@" <"$scratch/input" \
        >"$scratch/native.out" 2>/dev/null
    local native_status=$?
    (cd "$ROOT" && timeout 900 "${NODE[@]}" "$GAME/apps/sim/liftoff-sim.js" --save "$scratch/wasm.db" "$@" \
        <"$scratch/input" >"$scratch/wasm.out" 2>/dev/null)
    local wasm_status=$?
    if [ "$native_status" -ne "$wasm_status" ]; then
        fail "$name: the native sim ended with $native_status, the wasm sim with $wasm_status"
    elif cmp -s "$scratch/native.out" "$scratch/wasm.out"; then
        pass "$name: the wasm sim's $(wc -l <"$scratch/native.out") lines equal the native sim's"
    else
        fail "$name: the outputs differ"
        diff "$scratch/native.out" "$scratch/wasm.out" | head -n 6
    fi
}
same "a script" --script - <<'SCRIPT'
run 1
tap "Win_MainWindow/Root/Bottom/CRAFT AND BUILD/entity"
run 1
tap "Win_CraftAndBuildWindow/Root/BG/BG/Scroll/BuildCell/buttonCRART"
run 120
dump state
dump store
dump craft
dump ui
SCRIPT
same "an autoplay to game over" --autoplay --seed 1 </dev/null

# The shipped tile against what the bake tool writes under wasm.
if (cd "$ROOT" && timeout 600 "${NODE[@]}" "$GAME/tools/navbake/liftoff-navbake.js" \
    --out "$scratch/island.navtile" >/dev/null 2>&1) &&
    cmp -s "$scratch/island.navtile" "$ROOT/assets/nav/island.navtile"; then
    pass "the island's tile baked under wasm equals the shipped one"
else
    fail "the island's tile baked under wasm differs from the shipped one (or the bake failed)"
fi

# --- 3. the page in headless Chromium ---------------------------------------------------------
if [ ! -d "$ROOT/tests/web/node_modules/puppeteer-core" ] ||
    [ "$ROOT/tests/web/package-lock.json" -nt "$ROOT/tests/web/node_modules/.package-lock.json" ]; then
    (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund >&2) || fail "npm ci in tests/web"
fi
browser_log=$OUT/browser-tests.log
LIFTOFF_WASM_SIM=$GAME/apps/sim/liftoff-sim.js LIFTOFF_NATIVE_SIM=$NATIVE/apps/sim/liftoff-sim \
    LIFTOFF_NATIVE_DESKTOP=$NATIVE/apps/desktop/liftoff \
    timeout 1800 node "$ROOT/tests/web/run.js" "$GAME/site" 2>&1 | tee "$browser_log"
b_passed=$(sed -nE 's/^browser: ([0-9]+) passed, ([0-9]+) failed$/\1/p' "$browser_log")
b_failed=$(sed -nE 's/^browser: ([0-9]+) passed, ([0-9]+) failed$/\2/p' "$browser_log")
if [ -z "$b_passed" ]; then
    fail "the browser tests did not finish: see $browser_log"
else
    passed=$((passed + b_passed))
    failed=$((failed + b_failed))
fi
finish
