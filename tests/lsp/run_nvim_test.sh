#!/usr/bin/env bash
# Neovim's built-in LSP client against the real program: the built-in texts and broken ones.
# The formatted built-in line text must then pass `fmt --check` and compile to the same bytes.
set -euo pipefail
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/compila-nvim.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/built_in" "$work/broken" "$work/before" "$work/after"
"$exe" sources -o "$work/built_in" >/dev/null
line="$work/built_in/Torvellanza_Marsega_linea.txt"
train="$work/built_in/Torvellanza_Marsega_KT 730-.txt"
"$exe" compile "$line" "$train" -o "$work/before" >/dev/null
cp "$here/broken_linea.txt" "$work/broken/Valle_linea.txt"
cp "$here/broken_train.txt" "$work/broken/Valle_R 1-.txt"

COMPILA_EXE="$exe" COMPILA_DIR="$work/built_in" COMPILA_BROKEN="$work/broken" \
  timeout 180 nvim --headless --clean -n -c "luafile $here/nvim_client.lua" </dev/null 2>"$work/nvim.err" |
  tee "$work/nvim.out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  cat "$work/nvim.err" >&2
  exit 1
fi
"$exe" fmt --check "$line" >/dev/null || { echo "fmt --check: the formatted text would change"; exit 1; }
"$exe" compile "$line" "$train" -o "$work/after" >/dev/null
for f in "$work/before"/*; do
  cmp "$f" "$work/after/$(basename "$f")" || { echo "the formatted text compiles to other bytes"; exit 1; }
done
echo "nvim-lsp: the formatted text passes fmt --check and compiles to the same bytes"
