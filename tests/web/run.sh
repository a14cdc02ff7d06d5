#!/bin/sh
# The browser tests: run.sh QUORVEX SCREENSHOT_FOLDER. Installs playwright-core
# from the lock file when it is missing; uses the system's chromium.
set -e
here=$(cd "$(dirname "$0")" && pwd)
command -v chromium >/dev/null || { echo "chromium is not installed (apt-get install chromium)"; exit 1; }
command -v node >/dev/null || { echo "node is not installed (apt-get install nodejs npm)"; exit 1; }
cd "$here"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent
QX_QUORVEX="$1" QX_SCREENSHOTS="$2/screenshots" exec node --test --test-concurrency=1 --test-timeout=120000 "$here"/*.test.js
