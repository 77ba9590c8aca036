// The client of the compila_scenario texts: starts the installed program as the language
// server (`compila_scenario lsp`) for the line and train texts, and offers "show in viewer".
"use strict";
const vscode = require("vscode");
const { LanguageClient } = require("vscode-languageclient/node");

let client;

function serverOptions() {
  const settings = vscode.workspace.getConfiguration("compila");
  const program = settings.get("server.path") || "compila_scenario";
  const language = settings.get("server.language");
  const server = settings.get("server.arguments") || ["lsp"];
  const args = language ? ["--lang", language, ...server] : server;
  return { command: program, args };
}

async function start() {
  client = new LanguageClient("compila-scenario", "compila_scenario", serverOptions(), {
    documentSelector: [{ scheme: "file", language: "compila-scenario" }],
  });
  await client.start();
}

async function activate(context) {
  context.subscriptions.push(
    vscode.commands.registerCommand("compila.showInViewerHere", async () => {
      const editor = vscode.window.activeTextEditor;
      if (!editor || !client) return;
      await client.sendRequest("workspace/executeCommand", {
        command: "compila.showInViewer",
        arguments: [editor.document.uri.toString(), editor.selection.active.line],
      });
    }),
    vscode.workspace.onDidChangeConfiguration(async (e) => {
      if (!e.affectsConfiguration("compila.server")) return;
      if (client) await client.stop();
      await start();
    }),
  );
  await start();
}

async function deactivate() {
  if (client) await client.stop();
}

module.exports = { activate, deactivate };
