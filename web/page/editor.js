import { t, currentLanguage } from './texts.js';
import { buildField } from './field.js';

// Changing one value: enter it (the session checks it and says why it
// refuses one, sending nothing), confirm it, send it; then the device's
// response and the values read again. Offline, the same steps change the
// open configuration: the same checks, the values its actions changed.
export class Editor {
  constructor(connection, { onWritten, onBusy }) {
    this.connection = connection;
    this.onWritten = onWritten;
    this.onBusy = onBusy;
    this.element = document.getElementById('editor');
    this.next = document.getElementById('editor-next');
    this.cancel = document.getElementById('editor-cancel');
    this.next.addEventListener('click', () => this.advance());
    this.cancel.addEventListener('click', () => this.back());
    document.getElementById('editor-form').addEventListener('submit', (event) => {
      event.preventDefault();
      this.advance();
    });
  }

  // `offline`: the entry is of the open configuration, not of the device.
  edit(entry, { offline = false } = {}) {
    this.entry = entry;
    this.offline = offline;
    this.element.classList.toggle('offline', offline);
    this.step = 'enter';
    document.getElementById('editor-title').textContent = entry.label;
    document.getElementById('editor-current').textContent = withUnit(entry.shown, entry.unit);
    const current = entry.edit.type === 'choice' ? entry.shown : entry.shown.trim();
    this.field = buildField(document.getElementById('editor-field'), document.getElementById('editor-limits'),
      entry.edit, entry.unit, current, 'editor-input');
    this.refuse(null);
    this.show('enter');
    this.element.showModal();
    this.field.input.focus();
    if (this.field.input.select) this.field.input.select();
  }

  show(step) {
    this.step = step;
    for (const name of ['enter', 'confirm', 'result']) document.getElementById(`editor-${name}`).hidden = name !== step;
    this.next.disabled = false;
    const confirm = this.offline ? 'change_in_file' : 'send';
    this.next.textContent = t(step === 'enter' ? 'continue' : step === 'confirm' ? confirm : 'done');
    this.cancel.textContent = t(step === 'confirm' ? 'back' : 'cancel');
    this.cancel.hidden = step === 'result';
  }

  refuse(message) {
    const refusal = document.getElementById('editor-refusal');
    refusal.hidden = !message;
    refusal.textContent = message ?? '';
  }

  async advance() {
    if (this.step === 'enter') return this.check();
    if (this.step === 'confirm') return this.write();
    this.element.close();
  }

  back() {
    if (this.step === 'confirm') return this.show('enter');
    this.element.close();
  }

  async check() {
    this.value = this.field.value();
    const op = this.offline ? 'config_check' : 'check';
    const reply = await this.connection.request(op, { name: this.entry.name, value: this.value, lang: currentLanguage() });
    if (reply.busy) return this.onBusy(reply.error);
    if (reply.error || reply.refused) return this.refuse(reply.refused ?? reply.error);
    document.getElementById('confirm-question').textContent = t(this.offline ? 'confirm_offline' : 'confirm_question');
    document.getElementById('confirm-old').textContent = withUnit(this.entry.shown, this.entry.unit);
    document.getElementById('confirm-new').textContent = withUnit(this.value, this.entry.edit.type === 'choice' ? '' : this.entry.unit);
    this.show('confirm');
    this.next.focus();
  }

  async write() {
    this.next.disabled = true;
    this.next.textContent = t('writing');
    const op = this.offline ? 'config_set' : 'write';
    const reply = await this.connection.request(op, { name: this.entry.name, value: this.value, lang: currentLanguage() });
    if (reply.busy) {
      this.show('confirm');
      return this.onBusy(reply.error);
    }
    if (reply.refused) {
      this.show('enter');
      return this.refuse(reply.refused);
    }
    if (this.offline) this.showOfflineResult(reply);
    else this.showResult(reply);
    this.onWritten(reply, { offline: this.offline });
  }

  // What the edit changed in the configuration, and the actions that need
  // the device.
  showOfflineResult(reply) {
    const response = document.getElementById('result-response');
    response.className = `response ${reply.error ? 'bad' : 'good'}`;
    response.textContent = reply.error ?? `${t('changed_in_file')}: ${reply.shown}`;
    const notes = document.getElementById('result-reread');
    notes.replaceChildren();
    if (reply.needs_device?.length) {
      const note = document.createElement('p');
      note.className = 'note';
      note.textContent = `${reply.needs_device.join(', ')}: ${t('needs_device')}`;
      notes.append(note);
    }
    document.getElementById('result-transcript-box').hidden = true;
    this.show('result');
    this.next.focus();
  }

  showResult(reply) {
    const response = document.getElementById('result-response');
    response.className = 'response';
    if (reply.error) {
      response.classList.add('bad');
      response.textContent = reply.error;
    } else if (reply.response_code === undefined) {
      response.classList.add('bad');
      response.textContent = t('not_written');
    } else {
      response.classList.add(reply.accepted ? 'good' : 'bad');
      const verdict = reply.accepted ? t('answered') : t('refused_by_device');
      response.textContent = `${verdict}: ${reply.response_code} ${reply.response_text ?? ''}`.trim();
    }
    const reread = document.getElementById('result-reread');
    reread.replaceChildren();
    if (reply.reread?.length) {
      const heading = document.createElement('h3');
      heading.textContent = t('reread');
      const list = document.createElement('dl');
      list.className = 'reread';
      for (const item of reply.reread) {
        const term = document.createElement('dt');
        term.textContent = item.label;
        const value = document.createElement('dd');
        value.textContent = item.shown;
        list.append(term, value);
      }
      reread.append(heading, list);
    }
    const transcript = document.getElementById('result-transcript');
    transcript.replaceChildren(...(reply.transcript ?? []).map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
    document.getElementById('result-transcript-box').hidden = !reply.transcript?.length;
    this.show('result');
    this.next.focus();
  }
}

export function withUnit(shown, unit) {
  return unit && unit.trim() ? `${shown} ${unit}` : shown;
}
