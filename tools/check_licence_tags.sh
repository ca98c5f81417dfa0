#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the project names its licence in its first lines (an SPDX tag); the
# test run fails on one that does not, so a new file cannot forget it.
#   tools/check_licence_tags.sh [ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
missing=0
while IFS= read -r file; do
    if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
        echo "licence tag missing: $file (add 'SPDX-License-Identifier: MIT' as its first comment)" >&2
        missing=$((missing + 1))
    fi
done < <(git ls-files -- '*.cpp' '*.h' '*.h.in' '*.py' '*.sh' '*.js' '*.cmake' 'CMakeLists.txt' \
    '*/CMakeLists.txt' dev | grep -v -E '^(tests/fixtures|fuzz/corpus)/')
[ "$missing" -eq 0 ] && echo "licence tags: every source file has one"
[ "$missing" -eq 0 ]
