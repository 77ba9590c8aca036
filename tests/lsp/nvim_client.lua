-- Neovim's own LSP client on compila_scenario lsp: opens the built-in texts and broken ones,
-- and checks the diagnostics, a hover, a completion, a code action applied and a formatting.
-- Run by run_nvim_test.sh: nvim --headless --clean -n -c "luafile nvim_client.lua" with
-- COMPILA_EXE, COMPILA_DIR (the built-in texts) and COMPILA_BROKEN (the broken texts) set.
local exe = os.getenv("COMPILA_EXE")
local dir = os.getenv("COMPILA_DIR")
local broken = os.getenv("COMPILA_BROKEN")
local failures, passed = 0, 0
local timeout = 20000  -- generous: a loaded machine of two cores

local function check(ok, what)
  if ok then
    passed = passed + 1
    io.stdout:write("ok: " .. what .. "\n")
  else
    failures = failures + 1
    io.stdout:write("FAILED: " .. what .. "\n")
  end
end

local published = {}  -- uri -> the diagnostics published last
local client_id = vim.lsp.start_client({
  name = "compila_scenario",
  cmd = { exe, "lsp" },
  root_dir = dir,
  handlers = {
    ["textDocument/publishDiagnostics"] = function(err, result, ctx, config)
      published[result.uri] = result.diagnostics
      return vim.lsp.diagnostic.on_publish_diagnostics(err, result, ctx, config)
    end,
  },
})
check(client_id ~= nil, "the server starts")
local client = vim.lsp.get_client_by_id(client_id)

-- Opens a text as Windows-1252 and attaches the client; waits for its diagnostics.
local function open(path)
  vim.cmd("edit ++enc=cp1252 " .. vim.fn.fnameescape(path))
  local buf = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buf, client_id)
  local uri = vim.uri_from_bufnr(buf)
  published[uri] = nil
  vim.wait(timeout, function() return published[uri] ~= nil end, 20)
  return buf, uri
end

local function request(method, params, buf)
  local answer, err = client.request_sync(method, params, timeout, buf)
  if not answer then return nil, err end
  return answer.result, answer.err
end

local function codes(list)
  local out = {}
  for _, d in ipairs(list or {}) do table.insert(out, tostring(d.code) .. "@" .. d.range.start.line) end
  return table.concat(out, " ")
end

-- The built-in texts: no diagnostic; a hover on a curve's start; completion of keywords.
local line_buf, line_uri = open(dir .. "/Torvellanza_Marsega_linea.txt")
check(published[line_uri] ~= nil and #published[line_uri] == 0,
      "the built-in line text has no diagnostic (" .. codes(published[line_uri]) .. ")")
local doc = { uri = line_uri }
local hover = request("textDocument/hover", { textDocument = doc, position = { line = 10, character = 11 } }, line_buf)
check(hover and hover.contents.value:find("route cell 41, km 93+000", 1, true) ~= nil,
      "hover on a curve's start tells its cell and kilometre")
local completion = request("textDocument/completion", { textDocument = doc, position = { line = 10, character = 0 } }, line_buf)
local offered = false
for _, item in ipairs((completion or {}).items or {}) do
  if item.label == "pendenza" and item.insertText == "pendenza, ${1:position}, ${2:gradient}" then offered = true end
end
check(offered, "completion offers the gradient record as a snippet")

-- Formatting the built-in line text: applied, then saved for the check of its bytes.
local edits = request("textDocument/formatting", { textDocument = doc, options = { tabSize = 2, insertSpaces = true } }, line_buf)
check(edits and #edits > 0, "formatting gives edits")
vim.lsp.util.apply_text_edits(edits or {}, line_buf, "utf-16")
check(vim.api.nvim_buf_get_lines(line_buf, 1, 2, false)[1] == "lunghezza percorso,           310000",
      "the formatted route length stands in its column")
vim.cmd("write")

-- The broken texts: a misspelt keyword with its fix, a station whose fault shows only with
-- the line (reported on the train text), an accented station name, a character the code page lacks.
local broken_buf, broken_uri = open(broken .. "/Valle_linea.txt")
local train_uri = vim.uri_from_fname(broken .. "/Valle_R 1-.txt")
check(codes(published[broken_uri]) == "unknown-keyword@10", "the misspelt keyword is told: " .. codes(published[broken_uri]))
check(codes(published[train_uri]) == "15@5", "the station beyond the line's end is told on the train text: " .. codes(published[train_uri]))
local actions = request("textDocument/codeAction", {
  textDocument = { uri = broken_uri },
  range = { start = { line = 10, character = 0 }, ["end"] = { line = 10, character = 0 } },
  context = { diagnostics = vim.lsp.diagnostic.get_line_diagnostics(broken_buf, 10) },
}, broken_buf)
local fix = actions and actions[1]
check(fix and fix.title == "write `curvad4`", "the code action mends the keyword")
if fix then vim.lsp.util.apply_workspace_edit(fix.edit, "utf-16") end
check(vim.api.nvim_buf_get_lines(broken_buf, 10, 11, false)[1] == "curvad4,   2000,   500", "the fix is applied")
published[broken_uri] = nil
vim.wait(timeout, function() return published[broken_uri] ~= nil end, 20)
check(#published[broken_uri] == 0, "after the fix the line text has no diagnostic")

local train_buf = open(broken .. "/Valle_R 1-.txt")
local name = vim.api.nvim_buf_get_lines(train_buf, 4, 5, false)[1]
check(name:find("CITTÀ", 1, true) ~= nil, "the accented name reads as the author wrote it")
-- Type a character the code page lacks after the name, as an author would.
vim.api.nvim_buf_set_text(train_buf, 4, #name, 4, #name, { " →" })
published[vim.uri_from_bufnr(train_buf)] = nil
vim.wait(timeout, function()
  local list = published[vim.uri_from_bufnr(train_buf)]
  return list ~= nil and codes(list):find("not-windows-1252", 1, true) ~= nil
end, 20)
local typed = published[vim.uri_from_bufnr(train_buf)] or {}
local told = nil
for _, d in ipairs(typed) do if d.code == "not-windows-1252" then told = d end end
check(told ~= nil and told.range.start.character == vim.str_utfindex(name) + 1,
      "the character outside Windows-1252 is told where it was typed")

client.request_sync("shutdown", nil, timeout, line_buf)
client.notify("exit")
io.stdout:write(string.format("nvim-lsp: %d passed, %d failed\n", passed, failures))
vim.cmd(failures == 0 and "qall!" or "cquit 1")
