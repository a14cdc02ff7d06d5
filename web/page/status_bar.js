import { t, currentLanguage } from './texts.js';

// The status bar: the connection, the access state, the device status bits
// of the last reply and the HART round trip; and the trace of the frames.
export class StatusBar {
  constructor(connection) {
    this.connection = connection;
    this.trace = document.getElementById('trace');
    this.frames = [];
    document.getElementById('trace-open').addEventListener('click', () => this.openTrace());
    document.getElementById('trace-close').addEventListener('click', () => { this.trace.hidden = true; });
  }

  showConnection(view) {
    this.view = view ?? this.view;
    if (!this.view) return;
    const item = document.getElementById('status-connection');
    item.dataset.state = this.view.state;
    const words = { connected: 'connected', connecting: 'connecting', no_answer: 'no_answer', not_reached: 'not_reached' };
    let text = t(words[this.view.state] ?? 'connecting');
    if (this.view.state === 'connected') text += ` · ${this.view.device === 'simulated meter' ? t('simulated_meter') : this.view.device}`;
    item.querySelector('.status-text').textContent = text;
    item.title = this.view.error || this.view.device;
    if (this.view.device_status) {
      const bits = this.view.device_status[currentLanguage()];
      const shown = document.getElementById('status-bits');
      shown.textContent = bits.length ? bits.join(' · ') : t('status_ok');
      shown.title = bits.join('\n');
      shown.className = bits.length ? 'bits-set' : 'bits-clear';
    }
    if (this.view.milliseconds !== undefined)
      document.getElementById('status-round-trip').textContent =
        this.view.milliseconds < 0.1 ? '< 0.1 ms' : `${this.view.milliseconds.toFixed(1)} ms`;
  }

  serverLost() {
    const item = document.getElementById('status-connection');
    item.dataset.state = 'not_reached';
    item.querySelector('.status-text').textContent = t('server_lost');
  }

  showIdentity(identity) {
    this.identity = identity ?? this.identity;
    if (!this.identity) return;
    const access = this.identity.access?.[currentLanguage()];
    const shown = document.getElementById('status-access');
    shown.textContent = access ?? '—';
    shown.className = this.identity.locked ? 'locked' : 'unlocked';
  }

  async openTrace() {
    const reply = await this.connection.request('frames');
    this.frames = reply.frames ?? [];
    this.trace.hidden = false;
    this.renderTrace();
  }

  frame(record) {
    this.frames.push(record);
    if (this.frames.length > 200) this.frames.shift();
    if (!this.trace.hidden) this.renderTrace();
  }

  renderTrace() {
    const body = this.trace.querySelector('tbody');
    body.replaceChildren(...this.frames.slice().reverse().map((frame) => {
      const row = document.createElement('tr');
      if (frame.response_code === null) row.className = 'no-answer';
      const transaction = frame.transaction === null ? '' : ` / ${frame.transaction}`;
      const status = frame.device_status === null ? '' : `0x${frame.device_status.toString(16).padStart(2, '0').toUpperCase()}`;
      for (const text of [frame.number, `${frame.command}${transaction}`, frame.request, frame.reply || frame.error,
        frame.response_code ?? '—', status, frame.milliseconds.toFixed(1)]) {
        const cell = document.createElement('td');
        cell.textContent = text;
        row.append(cell);
      }
      return row;
    }));
  }
}
