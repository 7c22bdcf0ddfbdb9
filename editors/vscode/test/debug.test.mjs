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
    try {
      // a window found can be gone by the time the key goes to it (Wine makes and drops X
      // windows as the box comes up): then look again
      if (found) {
        execFileSync('xdotool', ['key', '--window', found.split('\n')[0], 'Return'], {stdio: 'pipe'});
        return;
      }
    } catch (e) {
      found = '';
    }
    await new Promise((resolve) => setImmediate(resolve));
  }
}

function xdotool(...args) {
  return execFileSync('xdotool', args, {encoding: 'utf8'}).trim();
}

// The X window of the program's window with this title, once it is shown.
async function windowTitled(title) {
  for (;;) {
    let found = '';
    try {
      found = xdotool('search', '--onlyvisible', '--name', `^${title}$`);
    } catch (e) {
      found = '';  // not yet
    }
    if (found) return found.split('\n')[0];
    await new Promise((resolve) => setImmediate(resolve));
  }
}

// Pauses a program that waits for events: the adapter says so at once, and the stop is still
// to come, with the next event. A program caught still running a line stops there instead; it
// goes on and is asked again.
async function pauseWhileWaiting(dc) {
  for (;;) {
    const said = outputHolding(dc, 'console', 'The program waits for events');
    const stopped = dc.waitForEvent('stopped').then((e) => e.body);
    await dc.pauseRequest({threadId: 1});
    const first = await Promise.race([said.then(() => null), stopped]);
    if (first === null) return {stopped};
    await dc.continueRequest({threadId: 1});
  }
}

// The windows scope's top-level windows and the children of one.
async function windowsScope(dc, frameId) {
  const scopes = (await dc.scopesRequest({frameId})).body.scopes;
  const scope = scopes.find((s) => s.name === 'Windows');
  return (await dc.variablesRequest({variablesReference: scope.variablesReference})).body.variables;
}

// "at (x, y), w x h" of a windows scope item.
function placeOf(item) {
  const m = /at \((-?\d+), (-?\d+)\), (\d+) x (\d+)$/.exec(item.value);
  assert.ok(m, item.value);
  return m.slice(1).map(Number);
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

  test(`${runtime}: a 100,000-element array opens a page at a time`, {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs(runtime, 'big.vtb');
      await runTo(dc, args, {lines: [{line: 7}]});
      const big = (await variables(dc, 0, 'Globals')).big;
      assert.deepEqual([big.type, big.indexedVariables], ['INT[100000]', 100000]);
      // an editor asks for what it shows; an unbounded request gets one page
      const tail = (await dc.variablesRequest({variablesReference: big.variablesReference, start: 99995, count: 5})).body.variables;
      assert.deepEqual(tail.map((e) => [e.name, e.value]),
        [['[99995]', '199990'], ['[99996]', '0'], ['[99997]', '0'], ['[99998]', '0'], ['[99999]', '0']]);
      const page = (await dc.variablesRequest({variablesReference: big.variablesReference})).body.variables;
      assert.equal(page.length, 1000);
      await Promise.all([dc.continueRequest({threadId: 1}), dc.waitForEvent('terminated')]);
    }));

  test(`${runtime}: restart runs the program anew with the breakpoints the editor sets again`, {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs(runtime, 'routines.vtb');
      const printed = outputHolding(dc, 'stdout', 'total');
      await runTo(dc, args, {lines: [{line: 13}]});
      const globals = (await dc.scopesRequest({frameId: 0})).body.scopes.find((s) => s.name === 'Globals');
      await dc.setVariableRequest({variablesReference: globals.variablesReference, name: 'total', value: '99'});
      const again = dc.waitForEvent('initialized').then(async () => {
        await dc.setBreakpointsRequest({source: {path: args.program}, breakpoints: [{line: 13}]});
        return dc.configurationDoneRequest();
      });
      await Promise.all([dc.send('restart', {}), again, dc.assertStoppedLocation('breakpoint', {line: 13})]);
      assert.equal((await dc.evaluateRequest({expression: 'total'})).body.result, '60');
      await Promise.all([dc.continueRequest({threadId: 1}), dc.waitForEvent('terminated')]);
      // the first run ended before it printed; the second printed its own total
      assert.match(await printed, /total 60/);
      assert.doesNotMatch(await printed, /total 99/);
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

if (runtimes.includes('engine')) {
  test('engine: a window program: pause while it waits, the windows scope, a breakpoint hit by a real click, close', {timeout: kTimeout}, () =>
    withClient(async (dc) => {
      const args = launchArgs('engine', 'clicks.vtb');
      const printed = outputHolding(dc, 'stdout', 'clicks 1');
      await Promise.all([
        dc.waitForEvent('initialized').then(async () => {
          await dc.setBreakpointsRequest({source: {path: args.program}, breakpoints: [{line: 14}]});
          return dc.configurationDoneRequest();
        }),
        dc.launch(args),
      ]);
      const shown = await windowTitled('Debug target');
      const paused = (await pauseWhileWaiting(dc)).stopped;
      const [, , width, height] = xdotool('getwindowgeometry', '--shell', shown).split('\n').map((l) => Number(l.split('=')[1]));
      xdotool('mousemove', '--window', shown, String(Math.floor(width / 2)), String(Math.floor(height / 2)));
      const stop = await paused;
      assert.equal(stop.reason, 'pause');
      assert.match(stop.description, /waited for events: stopped at the next line that ran/);
      // the next event's handler, above the statement that waited
      const frames = (await dc.stackTraceRequest({threadId: 1})).body.stackFrames;
      assert.deepEqual(frames.map((f) => [f.name, f.line]), [['OnWin', 13], ['(main)', 8]]);

      const windows = await windowsScope(dc, frames[0].id);
      const main = windows.find((w) => w.value.startsWith('"Debug target"'));
      assert.ok(main, JSON.stringify(windows));
      assert.ok(main.type.length > 0);
      // the handle is the one the window system gives for the program's window
      const handle = Number((await dc.evaluateRequest({expression: 'GetAncestor(win, 2)'})).body.result);
      assert.equal(main.name, `0x${handle.toString(16).toUpperCase()}`);
      const [x, y, w, h] = placeOf(main);
      assert.deepEqual([w, h], [360, 240]);
      const controls = (await dc.variablesRequest({variablesReference: main.variablesReference})).body.variables;
      assert.deepEqual(controls.map((c) => [c.type, c.value]),
        [['Button', '"Press" at (20, 20), 120 x 40'], ['Button', '"Close" at (180, 20), 120 x 40']]);

      // a real click in the window's middle, below the buttons, reaches the handler's breakpoint
      await dc.continueRequest({threadId: 1});
      const hit = dc.assertStoppedLocation('breakpoint', {line: 14});
      xdotool('mousemove', String(x + Math.floor(w / 2)), String(y + Math.floor(h * 2 / 3)), 'click', '1');
      await hit;
      assert.equal((await dc.evaluateRequest({expression: 'clicks'})).body.result, '0');

      // the close box's request ends the program
      await dc.setBreakpointsRequest({source: {path: args.program}, breakpoints: []});
      await dc.continueRequest({threadId: 1});
      const ended = dc.waitForEvent('terminated');
      xdotool('key', '--window', shown, 'alt+F4');
      await Promise.all([ended, printed]);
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
