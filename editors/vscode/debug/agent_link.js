'use strict';
// The connection to the debugger agent inside the program: the adapter listens on the
// loopback address, the program it started connects back and proves with the secret it was
// given that it is that program. Commands go out one a line, fields split by tabs; what comes
// back is one JSON object a line: an event, or the reply to the oldest command not answered.
const crypto = require('crypto');
const net = require('net');
const { EventEmitter } = require('events');

class AgentLink extends EventEmitter {
  constructor() {
    super();
    this.secret = crypto.randomBytes(24).toString('hex');
    this.socket = null;
    this.waiting = [];
    this.server = net.createServer((socket) => this.greet(socket));
  }

  // The port the program is to connect to.
  listen() {
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(0, '127.0.0.1', () => resolve(this.server.address().port));
    });
  }

  // What the program is given in VANTOR_DEBUG.
  setting(port) {
    return `${port}:${this.secret}`;
  }

  // The first line of a connection must carry the secret; anything else is dropped. Once the
  // program is in, nobody else is listened to.
  greet(socket) {
    let buffer = '';
    const onData = (chunk) => {
      buffer += chunk.toString('utf8');
      const end = buffer.indexOf('\n');
      if (end < 0) {
        if (buffer.length > 4096) socket.destroy();
        return;
      }
      socket.removeListener('data', onData);
      let hello = null;
      try {
        hello = JSON.parse(buffer.slice(0, end));
      } catch (e) {
        hello = null;
      }
      if (!hello || hello.event !== 'hello' || typeof hello.secret !== 'string' || !sameSecret(hello.secret, this.secret) || this.socket) {
        socket.destroy();
        return;
      }
      this.server.close();
      this.socket = socket;
      this.take(socket, buffer.slice(end + 1));
      this.emit('connected');
    };
    socket.on('data', onData);
    socket.on('error', () => socket.destroy());
  }

  take(socket, rest) {
    let buffer = '';
    const lines = (chunk) => {
      buffer += chunk;
      for (let end; (end = buffer.indexOf('\n')) >= 0;) {
        const line = buffer.slice(0, end);
        buffer = buffer.slice(end + 1);
        if (line) this.received(JSON.parse(line));
      }
    };
    socket.setEncoding('utf8');
    socket.on('data', lines);
    socket.on('close', () => {
      for (const w of this.waiting) w({ error: 'the program has ended' });
      this.waiting = [];
      this.emit('closed');
    });
    lines(rest);
  }

  received(message) {
    if (message.reply) {
      const w = this.waiting.shift();
      if (w) w(message);
    } else {
      this.emit(message.event, message);
    }
  }

  send(...fields) {
    if (!this.socket || this.socket.destroyed) return;
    const clean = fields.map((f) => String(f).replace(/[\t\r\n]/g, ' '));
    this.socket.write(clean.join('\t') + '\n');
  }

  // A command the stopped program answers.
  request(...fields) {
    if (!this.socket || this.socket.destroyed) return Promise.resolve({ error: 'the program has ended' });
    return new Promise((resolve) => {
      this.waiting.push(resolve);
      this.send(...fields);
    });
  }

  close() {
    this.server.close();
    if (this.socket) this.socket.destroy();
  }
}

function sameSecret(a, b) {
  const x = Buffer.from(a);
  const y = Buffer.from(b);
  return x.length === y.length && crypto.timingSafeEqual(x, y);
}

module.exports = { AgentLink };
