#!/usr/bin/env bash
# The release program's functions stand in the order cmake/code_order.txt gives: the
# functions named there, which the built-in run and the commands execute, take the start of
# the text, and those of the built-in run come before those only a command executes.
#   check_code_order.sh PROGRAM ORDER_FILE
set -euo pipefail
program="$1"
order="$2"
fail() {
  echo "check_code_order: FAILED: $*" >&2
  exit 1
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

read -r text_start text_size < <(readelf -SW "$program" |
  sed -n 's/.* \.text  *PROGBITS  *\([0-9a-f]*\) [0-9a-f]* \([0-9a-f]*\) .*/\1 \2/p')
[ -n "${text_start:-}" ] || fail "no .text in $program"
# Every function symbol of the program: address, size, name.
nm -S --defined-only "$program" | awk 'NF == 4 && $3 ~ /^[tTwW]$/ { print $1, $2, $4 }' \
  >"$work/functions"
# The functions of the order that the program has, with their place in the order.
awk 'NR == FNR { place[$0] = FNR; next } ($3 in place) { print place[$3], $1, $2 }' \
  "$order" "$work/functions" | LC_ALL=C sort -n >"$work/ordered"
count="$(wc -l <"$work/ordered")"
[ "$count" -ge 500 ] || fail "only $count functions of $order are in the program"

# They stand at the start of the text: the last of them ends within twice their own size
# of its start (the rest of each library section that holds one of them comes along). Each
# address is counted once: a constructor and its alias, or a local helper of the same name
# in several files, name one function or several.
awk -v start="$text_start" '
  function hex(h,   i, n, c) {
    n = 0
    for (i = 1; i <= length(h); i++) n = n * 16 + index("0123456789abcdef", substr(h, i, 1)) - 1
    return n
  }
  !seen[$2]++ {
    address = hex($2); size = hex($3); total += size
    if (address + size > last) last = address + size
  }
  END {
    span = last - hex(start)
    printf "%d functions of %d bytes in the first %d bytes of the text\n", NR, total, span
    exit !(span <= 2 * total)
  }
' "$work/ordered" || fail "the functions of $order are not at the start of the text"

# main, the first function the order names that is of this program, comes before the
# functions of the commands' own: the built-in run stands first.
main_place="$(awk '$0 == "main" { print FNR; exit }' "$order")"
[ -n "$main_place" ] || fail "$order does not name main"
main_address="$(awk '$3 == "main" { print $1 }' "$work/functions")"
late="$(awk -v m="$main_place" '$1 > m + 600 { print $2; exit }' "$work/ordered")"
[ -n "$late" ] || fail "$order names too few functions after main"
[[ "$main_address" < "$late" ]] || fail "main stands after the commands' functions"
echo "check_code_order: the text starts with the functions of $order"
