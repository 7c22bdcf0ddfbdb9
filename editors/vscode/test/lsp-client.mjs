// Drives "vantorc lsp" as an editor does: the protocol's own client library over the server's
// standard input and output. Shared by the server's test and its benchmark.
import {spawn} from 'node:child_process';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const require = createRequire(import.meta.url);
const lsp = require('vscode-languageserver-protocol/node');
export {lsp};

export const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

// The native vantorc of the host build, or the one named by VANTORC.
export function compilerPath() {
  return process.env.VANTORC || path.join(root, 'build', 'host', 'vantorc');
}

export async function startServer(vantorc = compilerPath()) {
  const child = spawn(vantorc, ['lsp'], {stdio: ['pipe', 'pipe', 'inherit']});
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const connection = lsp.createProtocolConnection(new lsp.StreamMessageReader(child.stdout),
                                                  new lsp.StreamMessageWriter(child.stdin));
  // each publishDiagnostics goes to the oldest waiter for its document
  const waiting = new Map();
  connection.onNotification(lsp.PublishDiagnosticsNotification.type, (params) => {
    const queue = waiting.get(params.uri) || [];
    const next = queue.shift();
    if (next) next(params.diagnostics);
  });
  connection.listen();
  const init = await connection.sendRequest(lsp.InitializeRequest.type,
                                            {processId: process.pid, rootUri: null, capabilities: {}});
  await connection.sendNotification(lsp.InitializedNotification.type, {});

  const diagnosticsOf = (uri) => new Promise((resolve) => {
    if (!waiting.has(uri)) waiting.set(uri, []);
    waiting.get(uri).push(resolve);
  });
  let version = 1;
  return {
    connection,
    child,
    capabilities: init.capabilities,
    // didOpen and didChange answer with the document's diagnostics
    async open(uri, text) {
      const published = diagnosticsOf(uri);
      await connection.sendNotification(lsp.DidOpenTextDocumentNotification.type,
                                        {textDocument: {uri, languageId: 'vantor', version, text}});
      return published;
    },
    async change(uri, text) {
      const published = diagnosticsOf(uri);
      await connection.sendNotification(lsp.DidChangeTextDocumentNotification.type,
                                        {textDocument: {uri, version: ++version}, contentChanges: [{text}]});
      return published;
    },
    request(type, uri, position, extra = {}) {
      return connection.sendRequest(type, {textDocument: {uri}, position, ...extra});
    },
    async stop() {
      await connection.sendRequest(lsp.ShutdownRequest.type);
      await connection.sendNotification(lsp.ExitNotification.type);
      const code = await exited;
      connection.dispose();
      return code;
    },
  };
}

// The position of the nth (0-based) occurrence of needle in text, plus delta characters.
export function positionOf(text, needle, {nth = 0, delta = 0} = {}) {
  let at = -1;
  for (let i = 0; i <= nth; ++i) {
    at = text.indexOf(needle, at + 1);
    if (at < 0) throw new Error(`"${needle}" (${nth}) not in the text`);
  }
  const before = text.slice(0, at);
  const line = before.split('\n').length - 1;
  return {line, character: at - (before.lastIndexOf('\n') + 1) + delta};
}
