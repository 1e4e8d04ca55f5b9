#!/usr/bin/env bash
# Formats every C and C++ file of the tree with the committed .clang-format, or with --check
# lists the files that are not formatted and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*' 'tests/*' 'fuzz/*' 'bench/*' 'tools/*' | grep -E '\.(c|cc|h|cpp)$')
if [ "${1:-}" = "--check" ]; then
  # A file is formatted when clang-format would leave it byte for byte as it is; its dry run
  # names every file it would change, many files to a process.
  mapfile -t bad < <(printf '%s\0' "${files[@]}" |
    xargs -0 -n 64 -P "$(nproc)" clang-format --dry-run --ferror-limit=1 2>&1 |
    sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error): .*/\1/p' | sort -u)
  if [ ${#bad[@]} -gt 0 ]; then
    echo "Not formatted (run tools/format.sh):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "Every file is formatted."
else
  clang-format -i "${files[@]}"
fi
