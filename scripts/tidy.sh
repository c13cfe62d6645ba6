#!/usr/bin/env bash
# The static checks of .clang-tidy on the game's sources, with the build's own flags (from
# build/compile_commands.json, so build first). With no argument every source file is checked
# (some minutes on two cores); with a commit, only the sources that differ from it and those
# that include a header that does. A commit the clone does not have (a shallow clone's
# parent) checks every file.
#   bash scripts/tidy.sh [COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null || { echo "clang-tidy is not installed: nothing checked"; exit 0; }
[ -f build/compile_commands.json ] || { echo "build/compile_commands.json is missing: build first" >&2; exit 1; }

if [ $# -gt 0 ] && git rev-parse -q --verify "$1^{commit}" >/dev/null; then
  changed=$(git diff --name-only --diff-filter=d "$1" -- src)
  files=$(printf '%s\n' $changed | grep '\.cpp$' || true)
  for header in $(printf '%s\n' $changed | grep '\.h$' || true); do
    files+=$'\n'$(grep -rlF "#include \"${header#src/}\"" src --include='*.cpp' || true)
  done
  files=$(printf '%s\n' $files | sort -u)
  echo "clang-tidy on the $(printf '%s\n' $files | grep -c . || true) sources that differ from $1"
else
  [ $# -gt 0 ] && echo "$1 is not in this clone: every source is checked"
  files=$(find src -name '*.cpp' | sort)
  echo "clang-tidy on every source"
fi
# The Windows side of the platform is checked by the cross build, not against this one's flags.
files=$(printf '%s\n' $files | grep -v '_windows\.cpp$' || true)
[ -n "$files" ] || exit 0
printf '%s\n' $files | xargs -P 2 -n 4 clang-tidy -p build --quiet 2>/dev/null
