// Renders the README's picture: a line text coloured by the extension's own TextMate grammar
// (vscode-textmate with the Oniguruma engine, as VS Code does), with the diagnostics that the
// real `compila_scenario lsp` publishes for it underlined and listed below, and a hover.
// usage: node render.mjs PROGRAM OUT.html   (then a headless browser takes the screenshot)
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const vsctm = require("vscode-textmate");
const oniguruma = require("vscode-oniguruma");
const here = path.dirname(fileURLToPath(import.meta.url));
const [program, out] = process.argv.slice(2);

// A line text an author is editing: a misspelt keyword and two captions in one cell.
const text = [
  "[generale]",
  "lunghezza percorso,           10000",
  "progressiva chilometrica uno, 0, 91000, 0",
  "ripetizione segnali 4 codici, 0, 8000",
  "[curve]",
  "curvas4,  1000, 100",
  "curvad2,  1500, 200",
  "cruvad4,  2000, 500",
  "- una nota: il lettore salta questo campo -",
  "[pendenze]",
  "pendenza,    0,  2",
  "pendenza, 4300, -6",
  "[indicazioni]",
  "cartello_indicatore, 5000, (PONTE      )(FIUME ZEMBRIOLA)",
  "cartello_indicatore, 5000, (STAZIONE   )(VESCA DORLINA)",
  "[fine]",
].join("\r\n") + "\r\n";

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "compila-shot-"));
const file = path.join(folder, "Valle_linea.txt");
fs.writeFileSync(file, text, "latin1");
const uri = "file://" + file;

function lsp(messages) {
  return new Promise((resolve) => {
    const server = spawn(program, ["lsp"]);
    let buffer = Buffer.alloc(0);
    const got = [];
    server.stdout.on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (;;) {
        const end = buffer.indexOf("\r\n\r\n");
        if (end < 0) break;
        const length = Number(/Content-Length: (\d+)/i.exec(buffer.subarray(0, end).toString())[1]);
        if (buffer.length < end + 4 + length) break;
        got.push(JSON.parse(buffer.subarray(end + 4, end + 4 + length).toString()));
        buffer = buffer.subarray(end + 4 + length);
      }
    });
    server.on("exit", () => resolve(got));
    for (const m of messages) {
      const body = JSON.stringify({ jsonrpc: "2.0", ...m });
      server.stdin.write(`Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`);
    }
    setTimeout(() => {
      const hover = JSON.stringify({ jsonrpc: "2.0", id: 2, method: "textDocument/hover",
        params: { textDocument: { uri }, position: { line: 11, character: 16 } } });
      server.stdin.write(`Content-Length: ${Buffer.byteLength(hover)}\r\n\r\n${hover}`);
      const bye = [{ id: 3, method: "shutdown" }, { method: "exit" }];
      for (const m of bye) {
        const body = JSON.stringify({ jsonrpc: "2.0", ...m });
        server.stdin.write(`Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`);
      }
    }, 1000);
  });
}

const answers = await lsp([
  { id: 1, method: "initialize", params: {} },
  { method: "initialized", params: {} },
  { method: "textDocument/didOpen",
    params: { textDocument: { uri, languageId: "compila-scenario", version: 1, text } } },
]);
fs.rmSync(folder, { recursive: true });
const diagnostics = answers.filter((m) => m.method === "textDocument/publishDiagnostics" &&
  m.params.uri === uri).pop().params.diagnostics;
const hover = answers.find((m) => m.id === 2).result;

const wasm = fs.readFileSync(require.resolve("vscode-oniguruma/release/onig.wasm")).buffer;
const onigLib = oniguruma.loadWASM(wasm).then(() => ({
  createOnigScanner: (p) => new oniguruma.OnigScanner(p),
  createOnigString: (s) => new oniguruma.OnigString(s),
}));
const registry = new vsctm.Registry({
  onigLib,
  loadGrammar: async () => {
    const g = path.join(here, "..", "syntaxes", "compila-scenario.tmLanguage.json");
    return vsctm.parseRawGrammar(fs.readFileSync(g, "utf8"), g);
  },
});
const grammar = await registry.loadGrammar("source.compila-scenario");
const colours = [
  ["entity.name.section", "#b35c00", "font-weight:bold"],
  ["comment", "#6a9955", "font-style:italic"],
  ["keyword.control", "#8000a0", "font-weight:bold"],
  ["constant.numeric", "#0b61a4", ""],
  ["string.unquoted", "#a31515", ""],
];
const escape = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;");
let stack = vsctm.INITIAL;
const rows = text.split("\r\n").slice(0, -1).map((line, n) => {
  const r = grammar.tokenizeLine(line, stack);
  stack = r.ruleStack;
  const marks = diagnostics.filter((d) => d.range.start.line === n);
  let html = "";
  for (const t of r.tokens) {
    for (let i = t.startIndex; i < Math.min(t.endIndex, line.length); i++) {
      const scope = t.scopes.join(" ");
      const c = colours.find(([s]) => scope.includes(s));
      const under = marks.find((d) => i >= d.range.start.character && i < d.range.end.character);
      const wave = under ? `text-decoration:underline wavy ${under.severity === 1 ? "#e51400" : "#bf8803"};` : "";
      html += `<span style="color:${c ? c[1] : "#1f1f1f"};${c ? c[2] : ""};${wave}">${escape(line[i])}</span>`;
    }
  }
  return `<div class="row"><span class="n">${n + 1}</span>${html}</div>`;
});
const icon = (d) => (d.severity === 1 ? "&#10006;" : "&#9888;");
const problems = diagnostics.map((d) =>
  `<div class="p">${icon(d)} ${escape(d.message)} <span class="code">compila_scenario(${d.code})</span> <span class="code">[Ln ${d.range.start.line + 1}, Col ${d.range.start.character + 1}]</span></div>`).join("");
const hoverHtml = escape(hover.contents.value).replace(/\*\*(.*?)\*\*/g, "<b>$1</b>").replace(/\n- /g, "<br>&bull; ").replace(/\n\n/g, "<br>");
fs.writeFileSync(out, `<!doctype html><meta charset="utf-8"><style>
body{margin:0;font:14px/1.5 "DejaVu Sans Mono",monospace;background:#fff;width:980px}
.bar{background:#2c2c32;color:#ddd;padding:6px 12px;font-family:"DejaVu Sans",sans-serif;font-size:13px}
.ed{padding:8px 0;position:relative}.row{white-space:pre;padding-left:8px}.n{color:#999;display:inline-block;width:34px}
.hover{position:absolute;left:555px;top:262px;width:400px;background:#f8f8f8;border:1px solid #c8c8c8;box-shadow:0 2px 8px #0003;padding:8px 10px;font-family:"DejaVu Sans",sans-serif;font-size:13px;white-space:normal}
.panel{border-top:1px solid #ddd;padding:6px 12px;font-family:"DejaVu Sans",sans-serif;font-size:13px}.code{color:#777}.p{padding:2px 0}
</style><div class="bar">Valle_linea.txt &mdash; compila_scenario text</div>
<div class="ed">${rows.join("")}<div class="hover">${hoverHtml}</div></div>
<div class="panel"><b>PROBLEMS</b>${problems}</div>`);
