'use strict';
// The Debug Adapter Protocol side: what the editor asks, turned into the agent's commands.
const path = require('path');
const {
  DebugSession, InitializedEvent, StoppedEvent, OutputEvent, TerminatedEvent, ExitedEvent,
  Thread, StackFrame, Scope, Source, Breakpoint,
} = require('@vscode/debugadapter');
const { AgentLink } = require('./agent_link');
const { startProgram } = require('./program');

const kThread = 1;
const kPage = 1000;  // array elements the agent gives at once

// "5" or "==5": on the 5th hit; ">=5", ">4": from the 5th on; "%5": every 5th.
function parseHitCondition(text) {
  const m = /^\s*(==|>=|>|%)?\s*(\d+)\s*$/.exec(text || '');
  if (!m) return null;
  const n = Number(m[2]);
  if (m[1] === '>') return ['>', n + 1];
  return [m[1] === '>=' ? '>' : m[1] === '%' ? '%' : '=', n];
}

class VantorDebugSession extends DebugSession {
  constructor() {
    super();
    this.setDebuggerLinesStartAt1(true);
    this.setDebuggerColumnsStartAt1(true);
    this.references = new Map();
    this.nextReference = 1;
    this.configured = null;
  }

  initializeRequest(response) {
    response.body = {
      supportsConfigurationDoneRequest: true,
      supportsConditionalBreakpoints: true,
      supportsHitConditionalBreakpoints: true,
      supportsLogPoints: true,
      supportsFunctionBreakpoints: true,
      supportsDataBreakpoints: true,
      supportsSetVariable: true,
      supportsEvaluateForHovers: true,
      supportsTerminateRequest: true,
      supportsRestartRequest: true,
      supportsExceptionInfoRequest: true,
      exceptionBreakpointFilters: [{ filter: 'error', label: 'Run-time errors', default: true }],
    };
    this.sendResponse(response);
  }

  // Starts the program; the editor then sets its breakpoints again (InitializedEvent).
  async startAndAnswer(response) {
    try {
      await this.launchProgram();
    } catch (e) {
      this.sendErrorResponse(response, 1, String(e.message || e));
      return;
    }
    this.sendResponse(response);
    this.sendEvent(new InitializedEvent());
  }

  async launchRequest(response, args) {
    this.launchConfig = Object.assign({ runtime: 'engine', stopOnEntry: false }, args);
    this.launchConfig.program = path.resolve(this.launchConfig.cwd || process.cwd(), this.launchConfig.program);
    await this.startAndAnswer(response);
  }

  // Starts the program and waits until its agent has told where breakpoints can go.
  async launchProgram() {
    this.link = new AgentLink();
    this.configured = new Promise((resolve) => { this.configurationDone = resolve; });
    const port = await this.link.listen();
    const ready = new Promise((resolve, reject) => {
      this.link.once('ready', resolve);
      this.exitedEarly = reject;
    });
    // (the first stop can come in the same packet as the ready event)
    this.link.on('stopped', (m) => this.stopped(m));
    this.link.on('output', (m) => this.sendEvent(new OutputEvent(m.text, 'console')));
    this.link.on('waiting', () => this.sendEvent(new OutputEvent(
      'The program waits for events: it stops at the next line that runs.\n', 'console')));
    this.child = await startProgram(this.launchConfig, this.link.setting(port),
      (category, text) => this.sendEvent(new OutputEvent(text, category)));
    this.child.on('exit', (code) => this.programEnded(code));
    const info = await ready;
    this.exitedEarly = null;
    this.runnable = info.lines.slice().sort((a, b) => a - b);
    this.labels = info.labels;
  }

  programEnded(code) {
    if (this.exitedEarly) this.exitedEarly(new Error(`the program ended (status ${code}) before the debugger could attach`));
    if (this.restarting) return;
    this.sendEvent(new ExitedEvent(code === null ? 1 : code));
    this.sendEvent(new TerminatedEvent());
  }

  async stopped(m) {
    this.lastStop = m;
    this.references.clear();
    if (m.reason === 'entry') {
      await this.configured;
      if (!this.launchConfig.stopOnEntry) {
        this.link.send('continue');
        return;
      }
    }
    const event = new StoppedEvent(m.reason, kThread, m.text || undefined);
    if (m.text) event.body.description = m.text;
    this.sendEvent(event);
  }

  configurationDoneRequest(response) {
    this.sendResponse(response);
    if (this.configurationDone) this.configurationDone();
  }

  // The line a breakpoint goes to: the first that runs at or after it.
  placeLine(line) {
    return this.runnable.find((l) => l >= line);
  }

  setBreakPointsRequest(response, args) {
    this.link.send('clearBreakpoints');
    const breakpoints = (args.breakpoints || []).map((b) => {
      const line = this.placeLine(b.line);
      if (line === undefined) return new Breakpoint(false, b.line);
      const hit = b.hitCondition ? parseHitCondition(b.hitCondition) : ['', 0];
      if (!hit) {
        const bad = new Breakpoint(false, line);
        bad.message = 'a hit count is a number, ==N, >=N, >N or %N';
        return bad;
      }
      this.link.send('breakpoint', line, hit[0], hit[1], b.condition || '', b.logMessage || '');
      return new Breakpoint(true, line);
    });
    response.body = { breakpoints };
    this.sendResponse(response);
  }

  setFunctionBreakPointsRequest(response, args) {
    this.link.send('clearFunctions');
    const breakpoints = (args.breakpoints || []).map((b) => {
      const label = this.labels.find((l) => l.name.toLowerCase() === b.name.toLowerCase());
      if (!label) {
        const bad = new Breakpoint(false);
        bad.message = `no routine or label ${b.name}`;
        return bad;
      }
      const hit = b.hitCondition ? parseHitCondition(b.hitCondition) || ['', 0] : ['', 0];
      this.link.send('breakpoint', label.line, hit[0], hit[1], b.condition || '', '', 'function');
      return new Breakpoint(true, label.line, 1, this.source());
    });
    response.body = { breakpoints };
    this.sendResponse(response);
  }

  setExceptionBreakPointsRequest(response, args) {
    this.link.send('exceptions', (args.filters || []).includes('error') ? 1 : 0);
    this.sendResponse(response);
  }

  dataBreakpointInfoRequest(response, args) {
    const container = this.references.get(args.variablesReference);
    const expression = container && container.kind === 'children'
      ? `${container.path}${args.name.startsWith('[') ? '' : '.'}${args.name}`
      : args.name;
    response.body = { dataId: expression, description: expression, accessTypes: ['write'], canPersist: false };
    this.sendResponse(response);
  }

  setDataBreakpointsRequest(response, args) {
    this.link.send('clearWatches');
    for (const b of args.breakpoints || []) this.link.send('watch', b.dataId);
    response.body = { breakpoints: (args.breakpoints || []).map(() => new Breakpoint(true)) };
    this.sendResponse(response);
  }

  threadsRequest(response) {
    response.body = { threads: [new Thread(kThread, 'program')] };
    this.sendResponse(response);
  }

  source() {
    return new Source(path.basename(this.launchConfig.program), this.launchConfig.program);
  }

  async stackTraceRequest(response) {
    const reply = await this.link.request('stack');
    const frames = (reply.frames || []).map((f) => new StackFrame(f.level, f.name, this.source(), f.line, 1));
    response.body = { stackFrames: frames, totalFrames: frames.length };
    this.sendResponse(response);
  }

  reference(container) {
    const id = this.nextReference++;
    this.references.set(id, container);
    return id;
  }

  scopesRequest(response, args) {
    const level = args.frameId;
    const scopes = [];
    if (level > 0) scopes.push(new Scope('Locals', this.reference({ kind: 'scope', level, scope: 'locals' }), false));
    scopes.push(new Scope('Globals', this.reference({ kind: 'scope', level, scope: 'globals' }), false));
    if (this.launchConfig.runtime !== 'host') {
      scopes.push(new Scope('Windows', this.reference({ kind: 'scope', level, scope: 'windows' }), true));
    }
    response.body = { scopes };
    this.sendResponse(response);
  }

  async variablesRequest(response, args) {
    const c = this.references.get(args.variablesReference);
    let reply = { variables: [] };
    if (c && c.kind === 'scope') {
      reply = await this.link.request('variables', c.level, c.scope);
    } else if (c && c.kind === 'children') {
      const start = args.start || 0;
      const count = Math.min(args.count || kPage, kPage);
      reply = await this.link.request('children', c.level, c.path, start, count);
    }
    response.body = {
      variables: (reply.variables || []).map((v) => {
        const item = { name: v.name, value: v.value, type: v.type, variablesReference: 0, evaluateName: v.path };
        if (v.parts > 0) {
          item.variablesReference = this.reference({ kind: 'children', level: c.level, path: v.path });
          if (v.indexed) item.indexedVariables = v.parts;
          else item.namedVariables = v.parts;
        }
        return item;
      }),
    };
    this.sendResponse(response);
  }

  async setVariableRequest(response, args) {
    const c = this.references.get(args.variablesReference);
    const target = c && c.kind === 'children'
      ? `${c.path}${args.name.startsWith('[') ? '' : '.'}${args.name}` : args.name;
    const reply = await this.link.request('set', target, args.value);
    if (reply.error) {
      this.sendErrorResponse(response, 2, reply.error);
      return;
    }
    response.body = { value: reply.value, type: reply.type };
    this.sendResponse(response);
  }

  async evaluateRequest(response, args) {
    if (!this.lastStop) {
      this.sendErrorResponse(response, 3, 'the program is running');
      return;
    }
    const reply = await this.link.request('evaluate', args.expression);
    if (reply.error) {
      this.sendErrorResponse(response, 3, reply.error);
      return;
    }
    response.body = { result: reply.value, type: reply.type, variablesReference: 0 };
    this.sendResponse(response);
  }

  exceptionInfoRequest(response) {
    const text = this.lastStop ? this.lastStop.text : '';
    const m = /^Error (\d+)/.exec(text);
    response.body = { exceptionId: m ? m[1] : 'error', description: text, breakMode: 'always' };
    this.sendResponse(response);
  }

  resume(response, command) {
    this.lastStop = null;
    this.link.send(command);
    this.sendResponse(response);
  }

  continueRequest(response) {
    response.body = { allThreadsContinued: true };
    this.resume(response, 'continue');
  }

  nextRequest(response) { this.resume(response, 'next'); }
  stepInRequest(response) { this.resume(response, 'stepIn'); }
  stepOutRequest(response) { this.resume(response, 'stepOut'); }

  // A program that waits for events runs no line: it stops at the next one that runs, and the
  // agent says so (the 'waiting' event).
  pauseRequest(response) {
    this.link.send('pause');
    this.sendResponse(response);
  }

  endProgram() {
    if (this.link) this.link.close();
    if (this.child && this.child.exitCode === null) this.child.kill('SIGKILL');
  }

  terminateRequest(response) {
    this.endProgram();
    this.sendResponse(response);
  }

  disconnectRequest(response) {
    this.endProgram();
    this.sendResponse(response);
  }

  async restartRequest(response) {
    this.restarting = true;
    const old = this.child;
    this.endProgram();
    if (old && old.exitCode === null) await new Promise((resolve) => old.once('exit', resolve));
    this.restarting = false;
    await this.startAndAnswer(response);
  }
}

module.exports = { VantorDebugSession };
