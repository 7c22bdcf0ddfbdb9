// The language server, driven over standard input and output by the protocol's client library
// as an editor drives it: diagnostics, hover, completion, signature help, definition,
// references, rename and document symbols on fixtures/server.vtb.
// Run: node editors/vscode/test/lsp.test.mjs [path of vantorc] (default build/host/vantorc)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {compilerPath, lsp, positionOf, root, startServer} from './lsp-client.mjs';

if (process.argv[2]) process.env.VANTORC = process.argv[2];
const program = fs.readFileSync(path.join(root, 'editors/vscode/test/fixtures/server.vtb'), 'utf8');
const uri = 'file:///work/server.vtb';
let server;

before(async () => {
  server = await startServer();
  assert.deepEqual(await server.open(uri, program), [], 'the fixture compiles without a warning');
});
after(async () => assert.equal(await server.stop(), 0, 'shutdown then exit ends with 0'));

const at = (needle, options) => positionOf(program, needle, options);

// What vantorc build says of a text: file:line:col: [warning: ]message lines.
function buildDiagnostics(text) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantor-lsp-'));
  const file = path.join(dir, 'prog.vtb');
  fs.writeFileSync(file, text);
  let output = '';
  try {
    execFileSync(compilerPath(), ['build', file], {stdio: ['ignore', 'ignore', 'pipe']});
  } catch (e) {
    output = e.stderr.toString();
  }
  fs.rmSync(dir, {recursive: true});
  // the Windows vantorc under Wine names the file as Wine sees it
  const found = output.split(/\r?\n/).map((l) => /prog\.vtb:(\d+):(\d+): (warning: )?(.*)$/.exec(l));
  return found.filter(Boolean).map(([, line, column, warning, message]) =>
    ({line: +line, column: +column, severity: warning ? 2 : 1, message}));
}

describe('diagnostics', () => {
  it('come after an edit that makes mistakes, as vantorc build words and places them, and go after the edit that mends them', async () => {
    const broken = program.replace('PRINT "total: ", total', 'PRNT "total: ", total')
                          .replace('GOTO Done\nDone:', 'GOTO Dne\nDone:')
                          .replace('p.x = k', 'p.x = "k');
    let found;
    try {
      found = await server.change(uri, broken);
    } finally {
      assert.deepEqual(await server.change(uri, program), [], 'the mended text has none');
    }
    const expected = buildDiagnostics(broken);
    assert.equal(expected.length, 3, 'vantorc build finds the three mistakes');
    assert.deepEqual(found.map((d) => ({line: d.range.start.line + 1, column: d.range.start.character + 1,
                                        severity: d.severity, message: d.message})), expected);
    assert.ok(found.every((d) => d.source === 'vantorc'));
    const misspelt = found.find((d) => d.message.startsWith("'PRNT'"));
    assert.deepEqual(misspelt.range, {start: at('PRINT "total'), end: at('PRINT "total', {delta: 4})});
    assert.match(misspelt.message, /did you mean PRINT\?/);
  });
});

describe('columns', () => {
  it('count characters as the editor does, past accented letters and a character the program cannot hold', async () => {
    const other = 'file:///work/columns.vtb';
    const text = 'DEFINE total:INT\nPRINT "café ", total, "😀"\n';
    const [found] = await server.open(other, text);
    // the emoji is the 24th character of its line: two UTF-16 units, at 23
    assert.equal(found.range.start.line, 1);
    assert.equal(found.range.start.character, 23);
    assert.match(found.message, /U\+1F600/);
    const hover = await server.request(lsp.HoverRequest.type, other, {line: 1, character: 16});
    assert.deepEqual(hover.range, {start: {line: 1, character: 15}, end: {line: 1, character: 20}});
    await server.connection.sendNotification(lsp.DidCloseTextDocumentNotification.type, {textDocument: {uri: other}});
  });
});

describe('hover', () => {
  const hover = async (needle, options) => {
    const result = await server.request(lsp.HoverRequest.type, uri, at(needle, options));
    assert.equal(result.contents.kind, 'markdown');
    return result.contents.value;
  };
  const cases = [
    ['a statement: its reference entry', 'PRINT "total', {},
     ['**PRINT**', '`PRINT [value, ...]`', 'Writes the values as one line to the console', '| `value` | any value |',
      'Errors:\n- 1 `E_SYNTAX`: syntax\n- 52 `E_FILE_NOT_OPEN`: file not open', 'PRINT "total: ", 3 * 4']],
    ['a function: its reference entry', 'LEN("abc")', {delta: 1},
     ['**LEN** (function)', '`LEN item` or `LEN(item)` → INT', 'Errors:']],
    ['a constant: its value', 'EV_X', {delta: 2}, ['**EV_X** — constant, entry 3 of the constant table', 'Value: 0 (0x0)']],
    ['a Windows name: its value', 'WM_LBUTTONDOWN', {delta: 2}, ['**WM_LBUTTONDOWN**', 'Value: 513 (0x201)']],
    ['a variable: type, dimensions, definition', 'grid[1', {}, ['**grid** — DOUBLE, dimensions [3, 4]', 'Defined on line 8',
                                                              'DEFINE grid[3, 4]:DOUBLE']],
    ['a parameter: its routine', 'who\n', {}, ['**who** — STRING, parameter of Greet', 'DECLARE Greet(who:STRING, times:INT)']],
    ['a routine: its DECLARE line and parameters', 'Greet "world"', {delta: 3},
     ['```vantor\nDECLARE Greet(who:STRING, times:INT)\n```', '**Greet** — routine', '- `who:STRING`\n- `times:INT`',
      'Defined on line 22']],
    ['a label', 'GOTO Done', {delta: 6}, ['**Done** — label', 'Defined on line 18']],
    ['a handler', '"Main",OnMain', {delta: 8}, ['**OnMain** — handler', 'Defined on line 37']],
    ['a record type: its members', 'p:Point', {delta: 3}, ['**Point** — record type', '- `x:INT`\n- `y:INT`']],
  ];
  for (const [what, needle, options, parts] of cases) {
    it(`on ${what}`, async () => {
      const text = await hover(needle, options);
      for (const part of parts) assert.ok(text.includes(part), `${JSON.stringify(part)} not in:\n${text}`);
    });
  }
  it('is null inside a string and on a comment', async () => {
    assert.equal(await server.request(lsp.HoverRequest.type, uri, at('world')), null);
    assert.equal(await server.request(lsp.HoverRequest.type, uri, at('test program')), null);
  });
});

describe('completion', () => {
  const complete = async (position) => {
    const items = await server.request(lsp.CompletionRequest.type, uri, position);
    return new Map(items.map((i) => [i.label, i]));
  };
  // [place, position, labels that must be offered, labels that must not]
  const cases = [
    ['the start of a line', at('Done:\n'), ['PRINT', 'WINDOW_OPEN', 'Greet', 'total'], ['EV_X', 'Point']],
    ['the line after the last line end', {line: program.split('\n').length - 1, character: 0}, ['PRINT', 'Greet'], ['EV_X']],
    ['after "." of a record', at('p.x = k', {delta: 2}), ['x', 'y'], ['PRINT', 'k', 'LEN']],
    ['inside a call', at('Square(7)', {delta: 7}), ['k', 'grid', 'LEN', 'MID', 'EV_X', 'WM_LBUTTONDOWN', 'Square', 'CONSTANT'],
     ['PRINT', 'Done', 'Point']],
    ['a GOTO target', at('GOTO Done\nDone:', {delta: 5}), ['Done', 'Greet', 'Square'], ['k', 'PRINT']],
    ['a handler argument', at('OnMain\n'), ['OnMain', 'Show', 'Done'], ['w', 'EV_X']],
    ['the type of a definition', at('p:Point', {delta: 2}), ['INT', 'STRING', 'DOUBLE', 'Point'], ['k', 'PRINT', 'USER_0']],
    ['a string literal', at('Hello', {delta: 2}), [], ['PRINT', 'k']],
  ];
  for (const [place, position, wanted, unwanted] of cases) {
    it(`at ${place}`, async () => {
      const items = await complete(position);
      for (const label of wanted) assert.ok(items.has(label), `${label} missing`);
      for (const label of unwanted) assert.ok(!items.has(label), `${label} offered`);
    });
  }
  it('gives statements, functions and routines with their argument snippets, and resolves the reference entry', async () => {
    const start = await complete(at('Done:\n'));
    assert.equal(start.get('Greet').insertText, 'Greet ${1:who}, ${2:times}');
    assert.equal(start.get('FOR').insertText, 'FOR ${1:i} = ${2:1} TO ${3:10}');
    assert.equal(start.get('WINDOW_OPEN').insertTextFormat, lsp.InsertTextFormat.Snippet);
    const inCall = await complete(at('Square(7)', {delta: 7}));
    assert.equal(inCall.get('MID').insertText, 'MID(${1:text}, ${2:start})');
    assert.equal(inCall.get('Square').insertText, 'Square(${1:n})');
    assert.equal(inCall.get('k').kind, lsp.CompletionItemKind.Variable);
    const resolved = await server.connection.sendRequest(lsp.CompletionResolveRequest.type, inCall.get('MID'));
    assert.match(resolved.documentation.value, /Part of a text from a 1-based position/);
  });
});

describe('signature help', () => {
  const cases = [
    ['a function', 'MID("abcdef", 2, 3)', {delta: 17}, 'MID(text, start[, length]) → STRING', 2, 'length'],
    ['a statement', 'PRINT "Hello, ", who', {delta: 16}, 'PRINT [value, ...]', 0, 'value, ...'],
    ['a routine called by name', 'Greet "world", 2', {delta: 15}, 'Greet who:STRING, times:INT', 1, 'times:INT'],
    ['a routine in an expression', 'Square(7)', {delta: 7}, 'Square(n:INT)', 0, 'n:INT'],
    ['a FOR loop', 'TO times', {delta: 3}, 'FOR counter, start, end[, step]', 2, 'end'],
  ];
  for (const [what, needle, options, label, active, parameter] of cases) {
    it(`of ${what}`, async () => {
      const help = await server.request(lsp.SignatureHelpRequest.type, uri, at(needle, options));
      const signature = help.signatures[help.activeSignature];
      assert.equal(signature.label, label);
      assert.equal(help.activeParameter, active);
      const [from, to] = signature.parameters[active].label;
      assert.equal(signature.label.slice(from, to), parameter);
    });
  }
});

describe('navigation', () => {
  const range = (needle, length, options) => ({start: at(needle, options), end: at(needle, {...options, delta: (options?.delta || 0) + length})});
  const places = (locations) => locations.map((l) => (assert.equal(l.uri, uri), l.range));

  it('goes to the definition of a label and of a variable', async () => {
    assert.deepEqual(places(await server.request(lsp.DefinitionRequest.type, uri, at('GOTO Done', {nth: 1, delta: 6}))),
                     [range('Done:', 4)]);
    assert.deepEqual(places(await server.request(lsp.DefinitionRequest.type, uri, at('", total', {delta: 4}))),
                     [range('total:INT', 5)]);
  });

  it('finds the references of a label and of a variable', async () => {
    const refs = (position, includeDeclaration) =>
      server.request(lsp.ReferencesRequest.type, uri, position, {context: {includeDeclaration}});
    assert.deepEqual(places(await refs(at('Done:'), true)),
                     [range('Done', 4, {delta: 0}), range('GOTO Done', 4, {nth: 1, delta: 5}), range('Done:', 4)]);
    assert.deepEqual(places(await refs(at('total = '), false)), [range('total = ', 5), range('", total', 5, {delta: 3})]);
  });

  it('renames a label and a variable across the file, and the program still compiles', async () => {
    const rename = (position, newName) => server.request(lsp.RenameRequest.type, uri, position, {newName});
    const label = (await rename(at('Done:'), 'Finish')).changes[uri];
    assert.equal(label.length, 3);
    const variable = (await rename(at('total = '), 'sum')).changes[uri];
    assert.deepEqual(variable.map((e) => e.range), [range('total:INT', 5), range('total = ', 5), range('", total', 5, {delta: 3})]);
    const edited = applyEdits(program, [...label, ...variable]);
    assert.match(edited, /GOTO Finish\nFinish:\nPRINT "total: ", sum\n/);
    assert.deepEqual(await server.change(uri, edited), []);
    assert.deepEqual(await server.change(uri, program), []);
  });

  it('refuses a name that is taken or no name', async () => {
    const refused = [['Done:', 'total', "'total' is already the name of a variable"],
                     ['total = ', 'greet', "'greet' is already the name of a label"],
                     ['total = ', 'Point', "'Point' is already the name of a record type"],
                     ['Done:', 'Print', "'Print' is a word of the language"],
                     ['total = ', 'EV_X', "'EV_X' is a word of the language"],
                     ['total = ', 'WM_PAINT', "'WM_PAINT' is a word of the language"],
                     ['total = ', '2x', "'2x' is no name"]];
    for (const [needle, newName, message] of refused) {
      await assert.rejects(server.request(lsp.RenameRequest.type, uri, at(needle), {newName}),
                           (e) => e.message.startsWith(message), `${needle} -> ${newName}`);
    }
  });

  it('outlines routines, handlers, labels and record types', async () => {
    const symbols = await server.connection.sendRequest(lsp.DocumentSymbolRequest.type, {textDocument: {uri}});
    const shape = (s) => [s.name, s.kind, s.range.start.line, s.range.end.line, (s.children || []).map((c) => c.name)];
    assert.deepEqual(symbols.map(shape), [
      ['Point', lsp.SymbolKind.Struct, 1, 3, ['x', 'y']],
      ['Done', lsp.SymbolKind.Key, 17, 20, []],
      ['Greet', lsp.SymbolKind.Function, 21, 27, []],
      ['Square', lsp.SymbolKind.Function, 28, 30, []],
      ['Show', lsp.SymbolKind.Key, 31, 35, []],
      ['OnMain', lsp.SymbolKind.Event, 36, 38, []],
    ]);
  });
});

// Applies text edits of one line each, the last first so that earlier columns stay.
function applyEdits(text, edits) {
  const lines = text.split('\n');
  const sorted = [...edits].sort((a, b) => b.range.start.line - a.range.start.line ||
                                             b.range.start.character - a.range.start.character);
  for (const e of sorted) {
    const l = lines[e.range.start.line];
    lines[e.range.start.line] = l.slice(0, e.range.start.character) + e.newText + l.slice(e.range.end.character);
  }
  return lines.join('\n');
}
