#!/bin/bash
# The layer check passes on this checkout and fails on an include or a link that runs up the
# order, and on a link whose headers are never included.
# Usage: check_layers.sh PROJECT_ROOT
set -uo pipefail
top=$1
check="$top/scripts/check-layers"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$check" "$top" >/dev/null || fail "the checkout itself breaks the layer order"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
# A small tree with the real order: each case adds one fault to a copy of it.
make_tree() {
    rm -rf "$tree/case" && mkdir -p "$tree/case/docs" "$tree/case/src/pads" "$tree/case/src/views"
    grep '^Layer order' "$top/docs/ARCHITECTURE.md" >"$tree/case/docs/ARCHITECTURE.md"
    printf '#include "views/splitwindow.h"\n' >"$tree/case/src/views/a.cpp"
    printf '#include "editor/editor.h"\n' >"$tree/case/src/pads/b.cpp"
    printf 'quillet_module(quillet_pads pads quillet_editor)\n' >"$tree/case/src/CMakeLists.txt"
    printf 'quillet_module(quillet_views views quillet_pads)\n' >>"$tree/case/src/CMakeLists.txt"
    printf '#include "pads/pads.h"\n' >>"$tree/case/src/views/a.cpp"
}
make_tree
"$check" "$tree/case" >/dev/null 2>&1 || fail "a tree that keeps the order is refused"

make_tree
printf '#include "views/formatting.h"\n' >>"$tree/case/src/pads/b.cpp"
out=$("$check" "$tree/case" 2>&1) && fail "pads/ including views/ passed"
grep -q 'src/pads/b.cpp:2: pads/ includes views/' <<<"$out" || fail "no line for the upward include: $out"

make_tree
printf 'quillet_module(quillet_editor editor quillet_pads)\n' >>"$tree/case/src/CMakeLists.txt"
"$check" "$tree/case" >/dev/null 2>&1 && fail "editor linking pads passed"

make_tree
printf 'quillet_module(quillet_pads pads quillet_editor quillet_search)\n' >"$tree/case/src/CMakeLists.txt"
out=$("$check" "$tree/case" 2>&1) && fail "a link to a library never included passed"
grep -q 'links quillet_search but includes nothing of it' <<<"$out" || fail "no line for the dead link: $out"

make_tree
mkdir -p "$tree/case/src/gadgets" && printf '\n' >"$tree/case/src/gadgets/c.cpp"
"$check" "$tree/case" >/dev/null 2>&1 && fail "a folder outside the order passed"
echo "layer check: ok"
