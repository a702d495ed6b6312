#!/usr/bin/env bash
# scripts/record-references records only what scripts/reference-changes showed for this
# build: the same base, the same sources, and the sheets said looked at when screens
# changed. Its --check stops after those checks, so nothing here records.
set -uo pipefail
root="${1:?the source folder}"
git -C "$root" rev-parse --git-dir >/dev/null 2>&1 || exit 77
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export BUILD_DIR="$scratch/build" OUT="$scratch/changes"
mkdir -p "$BUILD_DIR" "$OUT"
failed=0
expect() {  # expect refused|accepted WHAT [ARGS...]
  local want="$1" what="$2"
  shift 2
  local said
  if said="$("$root/scripts/record-references" --check "$@" 2>&1)"; then got=accepted; else got=refused; fi
  if [ "$got" != "$want" ]; then
    echo "FAILED: $what: $got, not $want"
    echo "$said" | sed 's/^/    /'
    failed=1
  else
    echo "ok: $what: $got"
  fi
}
stamp() { "$root/scripts/reference-stamp"; echo "build $BUILD_DIR"; }

expect refused "no reference-changes for this build"
stamp >"$OUT/stamp"
echo "tour: 0 changed, 0 new, 0 no longer reached" >"$OUT/summary.txt"
expect accepted "reference-changes for this base and these sources"
stamp | sed -E 's/^base .*/base 0000000000000000000000000000000000000000/' >"$OUT/stamp"
expect refused "reference-changes against another base"
stamp | sed -E 's/^sources .*/sources 0000000000000000000000000000000000000000/' >"$OUT/stamp"
expect refused "reference-changes over other sources"
stamp | sed -E "s|^build .*|build $scratch|" >"$OUT/stamp"
expect refused "reference-changes for another build"
stamp >"$OUT/stamp"
echo "playthrough-2, changed: s2-f03-battle-2-victory" >>"$OUT/summary.txt"
expect refused "a changed screen whose sheets were not said looked at"
expect accepted "a changed screen, its sheets looked at" --looked
exit "$failed"
