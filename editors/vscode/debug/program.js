'use strict';
// Starting the program under the debugger: in vantor-host (console programs, natively), or
// built by vantorc and run as a Windows executable by the engine (under Wine off Windows).
const { spawn, execFile } = require('child_process');
const path = require('path');

function run(file, args, options) {
  return new Promise((resolve) => {
    execFile(file, args, options, (error, stdout, stderr) => resolve({ error, stdout, stderr }));
  });
}

// Builds PROG.exe beside PROG.vtb; the compiler's messages when it fails.
async function buildEngineProgram(config) {
  const exe = config.program.replace(/\.vtb$/i, '') + '.exe';
  const compiler = config.compilerPath || 'vantorc';
  const built = await run(compiler, ['build', config.program, '-o', exe], { cwd: config.cwd });
  if (built.error) throw new Error(`${compiler} build failed:\n${built.stderr}${built.stdout}`);
  return exe;
}

// The running program's process; its output goes to onOutput(category, text).
async function startProgram(config, setting, onOutput) {
  const env = Object.assign({}, process.env, config.env || {}, { VANTOR_DEBUG: setting });
  const cwd = config.cwd || path.dirname(config.program);
  let child;
  if (config.runtime === 'host') {
    child = spawn(config.hostPath || 'vantor-host', [config.program], { cwd, env });
  } else {
    const exe = await buildEngineProgram(Object.assign({}, config, { cwd }));
    const args = config.args || [];
    if (process.platform === 'win32') {
      child = spawn(exe, args, { cwd, env });
    } else {
      // Wine passes the environment on to the Windows program
      child = spawn(config.winePath || 'wine', [exe, ...args], { cwd, env });
    }
  }
  child.stdout.setEncoding('latin1');
  child.stderr.setEncoding('latin1');
  child.stdout.on('data', (text) => onOutput('stdout', text));
  child.stderr.on('data', (text) => onOutput('stderr', text));
  return child;
}

module.exports = { startProgram };
