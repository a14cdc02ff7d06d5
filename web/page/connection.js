// The page's one channel to the server: requests with their replies, and
// the session's events. Reconnects when the server goes away and comes back.
export class Connection {
  constructor({ onEvent, onOpen, onClose }) {
    this.onEvent = onEvent;
    this.onOpen = onOpen;
    this.onClose = onClose;
    this.pending = new Map();
    this.nextId = 1;
    this.open();
  }

  open() {
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    const token = new URLSearchParams(location.search).get('token');
    const query = token ? `?token=${encodeURIComponent(token)}` : '';
    this.socket = new WebSocket(`${scheme}//${location.host}/ws${query}`);
    this.socket.addEventListener('open', () => this.onOpen());
    this.socket.addEventListener('message', (message) => this.received(JSON.parse(message.data)));
    this.socket.addEventListener('close', () => {
      for (const { reject } of this.pending.values()) reject(new Error('the server closed the connection'));
      this.pending.clear();
      this.onClose();
      setTimeout(() => this.open(), 2000);
    });
  }

  received(message) {
    if ('reply' in message) {
      const waiting = this.pending.get(message.reply);
      this.pending.delete(message.reply);
      if (waiting) waiting.resolve(message);
      return;
    }
    if (message.event) this.onEvent(message);
  }

  // Sends {op, ...fields}; resolves with the server's reply.
  request(op, fields = {}) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.socket.send(JSON.stringify({ id, op, ...fields }));
    });
  }
}
