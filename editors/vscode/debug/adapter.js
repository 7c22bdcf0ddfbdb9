#!/usr/bin/env node
'use strict';
// The Vantor debug adapter: speaks the Debug Adapter Protocol on standard input and output,
// as editors start it (see package.json, contributes.debuggers).
const { DebugSession } = require('@vscode/debugadapter');
const { VantorDebugSession } = require('./session');

DebugSession.run(VantorDebugSession);
