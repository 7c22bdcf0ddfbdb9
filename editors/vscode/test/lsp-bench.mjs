// Times "vantorc lsp" on a generated 5,000-line program as an editor meets it: diagnostics
// after a change, hover, completion and signature help, each measured from the request to its
// answer through the protocol's client library; and the server's memory (peak resident set).
// Run: node editors/vscode/test/lsp-bench.mjs [vantorc] (scripts/bench-lsp builds and runs it)
import fs from 'node:fs';
import {lsp, positionOf, startServer} from './lsp-client.mjs';

const vantorc = process.argv[2];
const rounds = 30;

// Record types, then routines that define, loop, decide, print and call each other.
function generateProgram(lineCount) {
  const lines = ["' generated for the language server's benchmark"];
  for (let t = 0; t < 10; ++t) lines.push(`TYPE Rec${t}`, '  DEFINE a, b:INT', '  DEFINE name:STRING', 'END TYPE');
  const routines = Math.floor((lineCount - lines.length - 5) / 25);  // 25 lines each, all told
  for (let r = 0; r < routines; ++r) lines.push(`DECLARE Work${r}(count:INT, label:STRING)`);
  lines.push('DEFINE total:INT', 'DEFINE rec:Rec0', 'total = 0');
  for (let r = 0; r < routines; ++r) lines.push(`Work${r} ${r}, "run"`);
  lines.push('PRINT "total: ", total', 'END');
  for (let r = 0; r < routines; ++r) {
    lines.push('', `Work${r}:`, `  DEFINE i${r}, sum${r}:INT`, `  DEFINE grid${r}[4, 4]:DOUBLE`, `  DEFINE text${r}:STRING`,
               `  FOR i${r} = 1 TO count`, `    sum${r} = sum${r} + i${r} * 2`, `    grid${r}[1, 2] = sum${r} / 3`,
               `    IF sum${r} > 100 THEN sum${r} = sum${r} - 100`, '  NEXT i' + r, `  text${r} = MID(label, 1, 2) + STR(sum${r})`,
               `  WHILE sum${r} > 10`, `    sum${r} = sum${r} - 7`, '  WEND', `  SELECT sum${r}`, '  CASE 1',
               `    PRINT text${r}`, '  CASE ELSE', `    PRINT "other", sum${r}`, '  END SELECT',
               `  rec.a = rec.a + sum${r}`, `  total = total + LEN(text${r})`, '  RETURN');
  }
  while (lines.length < lineCount) lines.push("' end");
  return lines.slice(0, lineCount).join('\n') + '\n';
}

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `median ${median.toFixed(1)} ms, max ${sorted[sorted.length - 1].toFixed(1)} ms`;
}

async function timed(action) {
  const start = process.hrtime.bigint();
  const result = await action();
  return [Number(process.hrtime.bigint() - start) / 1e6, result];
}

async function measure(name, action) {
  const times = [];
  let result;
  for (let i = 0; i < rounds; ++i) [times[i], result] = await timed(action);
  console.log(`${name.padEnd(36)} ${summary(times)}`);
  return result;
}

const program = generateProgram(5000);
const uri = 'file:///bench/generated.vtb';
const server = await startServer(vantorc);
const [openTime, first] = await timed(() => server.open(uri, program));
if (first.length !== 0) throw new Error('the generated program should compile cleanly: ' + JSON.stringify(first[0]));
console.log(`${program.split('\n').length - 1} lines, ${program.length} bytes; server ${vantorc}`);
console.log(`${'diagnostics after opening'.padEnd(36)} ${openTime.toFixed(1)} ms`);

const broken = program.replace('    sum7 = sum7 + i7 * 2', '    sum7 = sum7 + i7 * "2');
let mistake = false;
await measure('diagnostics after a change', async () => {
  mistake = !mistake;
  const found = await server.change(uri, mistake ? broken : program);
  if (found.length !== (mistake ? 1 : 0)) throw new Error('unexpected diagnostics: ' + JSON.stringify(found));
});
const request = (type, needle, delta = 0, nth = 0) => () => server.request(type, uri, positionOf(program, needle, {delta, nth}));
await measure('hover on a statement', request(lsp.HoverRequest.type, '  FOR i150', 3));
await measure('hover on a variable', request(lsp.HoverRequest.type, 'sum150 = sum150 + i150', 2));
await measure('hover on a routine', request(lsp.HoverRequest.type, 'Work150 150', 2));
await measure('completion at the start of a line', request(lsp.CompletionRequest.type, '    sum150 = sum150 + i150', 4));
await measure('completion in an expression', request(lsp.CompletionRequest.type, 'sum150 = sum150 + i150', 12));
await measure('completion after "." of a record', request(lsp.CompletionRequest.type, 'rec.a = rec.a + sum150', 4));
await measure('signature help in a call', request(lsp.SignatureHelpRequest.type, 'MID(label, 1, 2) + STR(sum150)', 11));
await measure('references of a variable', () => server.request(lsp.ReferencesRequest.type, uri,
  positionOf(program, 'DEFINE total'), {context: {includeDeclaration: true}}));

const status = fs.readFileSync(`/proc/${server.child.pid}/status`, 'utf8');
const kb = (field) => Number(new RegExp(`${field}:\\s+(\\d+)`).exec(status)[1]);
console.log(`${'memory'.padEnd(36)} ${(kb('VmRSS') / 1024).toFixed(1)} MB resident, peak ${(kb('VmHWM') / 1024).toFixed(1)} MB`);
await server.stop();
