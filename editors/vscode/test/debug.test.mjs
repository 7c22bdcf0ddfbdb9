// Drives the debug adapter with the Debug Adapter Protocol client VS Code's adapters are
// tested with, as an editor would: each case launches a fixture program under the debugger in
// each runtime asked for and checks what the adapter reports.
// Run: node --test editors/vscode/test/debug.test.mjs
//   VANTOR_HOST=build/host/vantor-host (the default) for the "host" runtime;
//   VANTOR_DEBUG_RUNTIMES=host,engine adds the engine under Wine (needs VANTORC, see below).
import assert from 'node:assert/strict';
import net from 'node:net';
import {once} from 'node:events';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {test} from 'node:test';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const require = createRequire(import.meta.url);
const {DebugClient} = require('@vscode/debugadapter-testsupport');
const {AgentLink} = require('../debug/agent_link.js');

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..', '..');
const fixtures = path.join(here, 'fixtures', 'debug');
const adapter = path.join(here, '..', 'debug', 'adapter.js');
const runtimes = (process.env.VANTOR_DEBUG_RUNTIMES || 'host').split(',');
const kTimeout = Number(process.env.VANTOR_DEBUG_TIMEOUT || 60000);

function launchArgs(runtime, program, extra = {}) {
  return Object.assign({
    program: path.join(fixtures, program),
    runtime,
    hostPath: process.env.VANTOR_HOST || path.join(root, 'build', 'host', 'vantor-host'),
    compilerPath: process.env.VANTORC || path.join(root, 'scripts', 'vantorc'),
    winePath: process.env.WINE || 'wine',
  }, extra);
}

// A session with the adapter; the program and the adapter are gone when it ends.
async function withClient(body) {
  const dc = new DebugClient('node', adapter, 'vantor');
  dc.defaultTimeout = kTimeout;
  await dc.start();
  try {
    await body(dc);
  } finally {
    await dc.stop();
  }
}

// Launched with breakpoints set, running until the first stop; the stopped event's body.
async function runTo(dc, args, breakpoints = {}) {
  const stopped = dc.waitForEvent('stopped');
  await Promise.all([
    dc.waitForEvent('initialized').then(async () => {
      if (breakpoints.lines) {
        await dc.setBreakpointsRequest({source: {path: args.program}, breakpoints: breakpoints.lines});
      }
      if (breakpoints.functions) await dc.setFunctionBreakpointsRequest({breakpoints: breakpoints.functions});
      await dc.setExceptionBreakpointsRequest({filters: ['error']});
      return dc.configurationDoneRequest();
    }),
    dc.launch(args),
  ]);
  return (await stopped).body;
}

async function topLine(dc) {
  return (await dc.stackTraceRequest({threadId: 1})).body.stackFrames[0].line;
}

async function variables(dc, frameId, scopeName) {
  const scopes = (await dc.scopesRequest({frameId})).body.scopes;
  const scope = scopes.find((s) => s.name === scopeName);
  const list = (await dc.variablesRequest({variablesReference: scope.variablesReference})).body.variables;
  return Object.fromEntries(list.map((v) => [v.name, v]));
}

// Output events of a category until one holds the text.
function outputHolding(dc, category, text) {
  let seen = '';
  return new Promise((resolve) => {
    const listen = (event) => {
      if (event.body.category !== category) return;
      seen += event.body.output;
      if (seen.includes(text)) {
        dc.removeListener('output', listen);
        resolve(seen);
      }
    };
    dc.on('output', listen);
  });
}

// The engine's error box, answered with its OK button as a user would (xdotool, on the Wine
// session's display): polled until it is there.
async function answerErrorBox() {
  for (;;) {
    let found = '';
    try {
      found = execFileSync('xdotool', ['search', '--name', '^Error$'], {encoding: 'utf8'}).trim();
    } catch (e) {
      found = '';  // none yet
    }
    if (found) {
      execFileSync('xdotool', ['key', '--window', found.split('\n')[0], 'Return']);
      return;
    }
    await new Promise((resolve) => setImmediate(resolve));
  }
}

for (const runtime of runtimes) {
  test(`${runtime}: a breakpoint in a recursive routine shows the stack and locals at depth 3`, {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs(runtime, 'routines.vtb');
      const stop = await runTo(dc, args, {lines: [{line: 19, condition: 'n = 1'}]});
      assert.equal(stop.reason, 'breakpoint');
      const frames = (await dc.stackTraceRequest({threadId: 1})).body.stackFrames;
      assert.deepEqual(frames.map((f) => [f.name, f.line]),
        [['Depth', 19], ['Depth', 20], ['Depth', 20], ['(main)', 12]]);
      assert.equal((await variables(dc, frames[0].id, 'Locals')).n.value, '1');
      const caller = await variables(dc, frames[1].id, 'Locals');
      assert.deepEqual([caller.n.value, caller.here.value, caller.n.type], ['2', '20', 'INT']);
      const globals = await variables(dc, frames[0].id, 'Globals');
      assert.equal(globals.name.value, '"vantor"');
      assert.equal(globals.name.type, 'STRING (capacity 254)');
      assert.equal(globals.squares.indexedVariables, 10);
      const elements = (await dc.variablesRequest({variablesReference: globals.squares.variablesReference, start: 7, count: 3})).body.variables;
      assert.deepEqual(elements.map((e) => [e.name, e.value]), [['[7]', '49'], ['[8]', '64'], ['[9]', '81']]);
      await Promise.all([dc.continueRequest({threadId: 1}), dc.waitForEvent('terminated')]);
    }));

  test(`${runtime}: a breakpoint on a blank line moves to the next line that runs; step in, over and out`, {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs(runtime, 'routines.vtb');
      await Promise.all([
        dc.waitForEvent('initialized').then(async () => {
          const set = await dc.setBreakpointsRequest({source: {path: args.program}, breakpoints: [{line: 11}, {line: 16}]});
          assert.deepEqual(set.body.breakpoints.map((b) => [b.verified, b.line]), [[true, 11], [true, 18]]);
          await dc.setBreakpointsRequest({source: {path: args.program}, breakpoints: [{line: 12}]});
          return dc.configurationDoneRequest();
        }),
        dc.launch(args),
        dc.assertStoppedLocation('breakpoint', {line: 12}),
      ]);
      for (const [step, line] of [['next', 13], ['stepIn', 24], ['stepOut', 14]]) {
        await Promise.all([dc[`${step}Request`]({threadId: 1}), dc.assertStoppedLocation('step', {line})]);
      }
      await Promise.all([dc.continueRequest({threadId: 1}), dc.waitForEvent('terminated')]);
    }));

  test(`${runtime}: a hit count, a logpoint and a function breakpoint`, {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs(runtime, 'routines.vtb');
      const logged = outputHolding(dc, 'console', 'square of 9 is 81');
      const stop = await runTo(dc, args, {
        lines: [{line: 10, hitCondition: '4'}, {line: 9, logMessage: 'loop starts with i = {i}'},
          {line: 11, logMessage: 'square of {i} is {squares[i]}'}],
        functions: [{name: 'show'}],
      });
      assert.equal(stop.reason, 'breakpoint');
      assert.equal((await dc.evaluateRequest({expression: 'i'})).body.result, '3');
      await Promise.all([dc.continueRequest({threadId: 1}), dc.assertStoppedLocation('function breakpoint', {line: 24})]);
      const text = await logged;
      assert.match(text, /^loop starts with i = 0\nsquare of 0 is 0\n/);
      assert.equal(text.split('\n').filter((l) => l.startsWith('square of')).length, 10);
      await Promise.all([dc.continueRequest({threadId: 1}), dc.waitForEvent('terminated')]);
    }));

  test(`${runtime}: set a variable, evaluate with a built-in function, a data breakpoint on an element`, {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs(runtime, 'routines.vtb');
      const printed = outputHolding(dc, 'stdout', 'total');
      await runTo(dc, args, {lines: [{line: 9}]});
      const globals = await variables(dc, 0, 'Globals');
      const info = await dc.dataBreakpointInfoRequest({variablesReference: globals.squares.variablesReference, name: '[5]'});
      await dc.setDataBreakpointsRequest({breakpoints: [{dataId: info.body.dataId}]});
      await Promise.all([dc.continueRequest({threadId: 1}), dc.assertStoppedLocation('data breakpoint', {line: 11})]);
      assert.equal((await dc.evaluateRequest({expression: 'i'})).body.result, '5');
      await dc.setDataBreakpointsRequest({breakpoints: []});
      const globalScope = (await dc.scopesRequest({frameId: 0})).body.scopes.find((s) => s.name === 'Globals');
      const set = await dc.setVariableRequest({variablesReference: globalScope.variablesReference, name: 'name', value: '"changed"'});
      assert.equal(set.body.value, '"changed"');
      const evaluated = await dc.evaluateRequest({expression: 'LEN(name) * 10 + squares[4]'});
      assert.deepEqual([evaluated.body.result, evaluated.body.type], ['86', 'DOUBLE']);
      // the conversions and errors of an assignment
      await assert.rejects(dc.setVariableRequest({variablesReference: globalScope.variablesReference, name: 'i', value: '"text"'}), /Error 11/);
      await Promise.all([dc.continueRequest({threadId: 1}), dc.waitForEvent('terminated')]);
      assert.match(await printed, /name changed/);
    }));

  test(`${runtime}: a run-time error stops at its line as an exception`, {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs(runtime, 'failing.vtb');
      const stop = await runTo(dc, args);
      assert.equal(stop.reason, 'exception');
      assert.match(stop.description, /^Error 8: division by zero -- the right side of \/ or % is zero/);
      assert.equal(await topLine(dc), 9);
      const info = await dc.exceptionInfoRequest({threadId: 1});
      assert.equal(info.body.exceptionId, '8');
      const locals = await variables(dc, (await dc.stackTraceRequest({threadId: 1})).body.stackFrames[0].id, 'Locals');
      assert.deepEqual([locals.a.value, locals.b.value], ['6', '0']);
      // going on shows the error as without a debugger: the engine's box, the host's report
      const report = runtime === 'engine' ? answerErrorBox() : outputHolding(dc, 'stderr', 'error 8, division by zero');
      await Promise.all([dc.continueRequest({threadId: 1}), report, dc.waitForEvent('terminated')]);
    }));

  test(`${runtime}: stop on entry; pause stops a busy loop; terminate ends the program`, {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs(runtime, 'busy.vtb', {stopOnEntry: true});
      await Promise.all([dc.configurationSequence(), dc.launch(args), dc.assertStoppedLocation('entry', {line: 2})]);
      await dc.continueRequest({threadId: 1});
      await Promise.all([dc.pauseRequest({threadId: 1}), dc.assertStoppedLocation('pause', {})]);
      assert.ok([3, 4, 5].includes(await topLine(dc)));
      const count = Number((await dc.evaluateRequest({expression: 'count'})).body.result);
      assert.ok(count >= 0);
      await Promise.all([dc.terminateRequest({}), dc.waitForEvent('terminated')]);
    }));
}

test('the adapter listens on the loopback address and lets in only the program with its secret', async () => {
  const link = new AgentLink();
  const port = await link.listen();
  assert.equal(link.server.address().address, '127.0.0.1');
  const stranger = net.connect(port, '127.0.0.1', () => stranger.write('{"event":"hello","secret":"guessed"}\n'));
  await once(stranger, 'close');
  assert.equal(link.socket, null);
  const program = net.connect(port, '127.0.0.1', () => program.write(JSON.stringify({event: 'hello', secret: link.secret}) + '\n'));
  await once(link, 'connected');
  program.destroy();
  link.close();
});
