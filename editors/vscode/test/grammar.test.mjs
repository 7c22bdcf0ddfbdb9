// Tokenizes every example, every program test and the fixtures here with the generated grammar, through the
// tokenizer VS Code uses, and checks each character against what the compiler makes of it:
// comments, strings, numbers, statement keywords (first on a line, after THEN and ELSE, and
// directly before "(") and constant names get their scopes; words that are no keyword there
// (variables named like one, labels, routines) get no keyword scope.
// Keywords and constants come from the tables of docs/language.md, which a compiler test keeps
// equal to the engine's catalogue. Run: node editors/vscode/test/grammar.test.mjs
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const require = createRequire(import.meta.url);
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const extension = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const root = path.join(extension, '..', '..');
const grammarPath = path.join(extension, 'syntaxes', 'vantor.tmLanguage.json');

// The keyword, alias and constant tables of the language reference (Windows names are constants).
function readTables() {
  const doc = fs.readFileSync(path.join(root, 'docs', 'language.md'), 'utf8');
  const keywords = new Set(), aliases = [], constants = new Set();
  let table = null;
  for (const line of doc.split('\n')) {
    if (line.startsWith('| keyword | opcode |')) table = 'keyword';
    else if (line.startsWith('| alias | stands for |')) table = 'alias';
    else if (line.startsWith('| constant | entry |') || line.startsWith('| Windows name | value |')) {
      table = 'constant';
    }
    else if (!line.startsWith('|')) table = null;
    const cell = /^\| `([^`]+)` \|/.exec(line);
    if (!table || !cell) continue;
    if (table === 'keyword') keywords.add(cell[1].replace(/_/g, ''));
    if (table === 'alias') aliases.push(cell[1].split(' '));
    if (table === 'constant') constants.add(cell[1]);
  }
  if (keywords.size < 200 || aliases.length < 5 || constants.size < 10) {
    throw new Error('docs/language.md: keyword tables not found');
  }
  return {keywords, aliases, constants};
}

const isWordChar = (c) => c !== undefined && /[A-Za-z0-9_]/.test(c);

// What each character of a line must be: 'comment', 'string', 'number', 'keyword', 'constant',
// 'plain' (a word that must not be coloured as keyword or constant) or null (not checked).
function expectedClasses(line, tables) {
  const cls = new Array(line.length).fill(null);
  const mark = (from, to, what) => cls.fill(what, from, to);
  if (/^\s*['\;]/.test(line)) {
    for (let i = 0; i < line.length; ++i) if (!/\s/.test(line[i])) cls[i] = 'comment';
    return cls;
  }
  const isKeyword = (w) => tables.keywords.has(w.toUpperCase().replace(/_/g, ''));
  const first = /^\s*(\w+)/.exec(line);
  const isIf = first && first[1].toUpperCase() === 'IF';
  const isFor = first && first[1].toUpperCase() === 'FOR';
  let statementStart = true;
  for (let i = 0; i < line.length;) {
    const c = line[i];
    if (c === '"') {
      const close = line.indexOf('"', i + 1);
      const end = close < 0 ? line.length : close + 1;
      mark(i, end, 'string');
      i = end;
      statementStart = false;
      continue;
    }
    const before = line[i - 1];
    if (/[0-9]/.test(c) || (c === '.' && /[0-9]/.test(line[i + 1] || ''))) {
      if (isWordChar(before) || before === '.') {
        ++i;
        continue;
      }
      const m = /^(0[xX][0-9A-Fa-f]+|[0-9]*\.?[0-9]+(?:[eE][+-]?[0-9]+)?|[0-9]+\.)/.exec(line.slice(i));
      mark(i, i + m[0].length, 'number');
      i += m[0].length;
      statementStart = false;
      continue;
    }
    if (!/[A-Za-z_]/.test(c) || isWordChar(before) || before === '.' || before === '@') {
      ++i;
      continue;
    }
    let end = i;
    while (isWordChar(line[end])) ++end;
    const word = line.slice(i, end), upper = word.toUpperCase();
    const rest = line.slice(end);
    let what = 'plain';
    if (statementStart) {
      const second = /^\s+(\w+)/.exec(rest);
      const alias = tables.aliases.find(([a, b]) =>
          a === upper && (b === undefined || (second && second[1].toUpperCase() === b)));
      if (alias && alias.length === 2) {
        mark(i, end + second[0].length, 'keyword');
        cls.fill(null, end, end + second[0].length - second[1].length);
        i = end + second[0].length;
        statementStart = false;
        continue;
      }
      if (alias || (isKeyword(word) && !/^[:\[.]/.test(rest) && !/^\s*=/.test(rest))) what = 'keyword';
    } else if (rest.startsWith('(') && (isKeyword(word) || upper === 'CONSTANT')) {
      what = upper === 'CONSTANT' ? 'constant' : 'keyword';
    } else if (tables.constants.has(upper)) {
      what = 'constant';
    } else if ((isIf && (upper === 'THEN' || upper === 'ELSE')) ||
               (isFor && (upper === 'TO' || upper === 'STEP'))) {
      what = 'keyword';
    } else if (['THEN', 'ELSE', 'TO', 'STEP'].includes(upper)) {
      what = null;  // the grammar colours these anywhere
    }
    mark(i, end, what);
    statementStart = isIf && (upper === 'THEN' || upper === 'ELSE');
    i = end;
  }
  return cls;
}

const scopeTests = {
  comment: (s) => s.startsWith('comment.'),
  string: (s) => s.startsWith('string.'),
  number: (s) => s.startsWith('constant.numeric.'),
  keyword: (s) => s.startsWith('keyword.') || s.startsWith('support.function.'),
  constant: (s) => s.startsWith('constant.language.'),
};
const colouredLikeAName = (s) => scopeTests.keyword(s) || scopeTests.constant(s);

async function main() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (sources) => new oniguruma.OnigScanner(sources),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scope) => scope === 'source.vantor'
        ? vsctm.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath) : null,
  });
  const grammar = await registry.loadGrammar('source.vantor');
  const tables = readTables();
  const files = [];
  const folders = ['examples', path.join('tests', 'programs'), path.join('editors', 'vscode', 'test', 'fixtures')];
  for (const folder of folders) {
    for (const name of fs.readdirSync(path.join(root, folder)).sort()) {
      if (name.endsWith('.vtb')) files.push(path.join(folder, name));
    }
  }
  const failures = [];
  const counts = {comment: 0, string: 0, number: 0, keyword: 0, constant: 0, plain: 0};
  for (const file of files) {
    const lines = fs.readFileSync(path.join(root, file), 'utf8').replace(/^\uFEFF/, '').split(/\r\n|\r|\n/);
    let stack = vsctm.INITIAL;
    lines.forEach((line, n) => {
      const result = grammar.tokenizeLine(line, stack);
      stack = result.ruleStack;
      const scopes = new Array(line.length).fill([]);
      for (const token of result.tokens) {
        for (let i = token.startIndex; i < token.endIndex && i < line.length; ++i) {
          scopes[i] = token.scopes.slice(1);  // without source.vantor
        }
      }
      const expected = expectedClasses(line, tables);
      for (let i = 0; i < line.length; ++i) {
        const what = expected[i];
        if (what === null) continue;
        if (i === 0 || expected[i - 1] !== what) ++counts[what];
        const ok = what === 'plain' ? !scopes[i].some(colouredLikeAName)
                                    : scopes[i].some(scopeTests[what]);
        if (!ok) {
          failures.push(`${file}:${n + 1}:${i + 1}: ${what} expected, scopes [${scopes[i].join(', ')}]: ${line}`);
          while (i + 1 < line.length && expected[i + 1] === what) ++i;  // one report per token
        }
      }
    });
  }
  for (const f of failures.slice(0, 30)) console.log(f);
  const summary = Object.entries(counts).map(([k, v]) => `${v} ${k}`).join(', ');
  console.log(`grammar: ${files.length} programs; checked ${summary}; ${failures.length} failures`);
  if (files.length < 40 || counts.keyword < 300 || failures.length > 0) process.exit(1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
