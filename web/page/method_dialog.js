import { currentLanguage } from './texts.js';
import { buildField } from './field.js';

// The window of a method run: it opens when a procedure starts (an edit's
// actions open it with their first question) and stays until the run ends,
// showing each message with OK and each prompt with the variable's unit,
// limits and choices, and "working" while the method talks to the device.
// Abort is there all the time; it reaches the run at once, whether a
// question is open or not. Every tab shows the window; whichever answers
// first closes the question for all.
export class MethodDialog {
  constructor(connection) {
    this.connection = connection;
    this.element = document.getElementById('method-dialog');
    this.run = null;
    this.open = null;
    document.getElementById('method-ok').addEventListener('click', () => this.answerOk());
    document.getElementById('method-abort').addEventListener('click', () => this.abort());
    this.element.addEventListener('cancel', (event) => event.preventDefault());
    document.getElementById('method-form').addEventListener('submit', (event) => {
      event.preventDefault();
      this.answerOk();
    });
  }

  // A flow that may run methods began; a download has a window of its own.
  started(run) {
    this.run = run;
    this.open = null;
    if (run.kind === 'method') this.display();
  }

  ended() {
    this.run = null;
    this.open = null;
    if (this.element.open) this.element.close();
  }

  show(dialog) {
    this.open = dialog;
    this.display();
    (this.field?.input ?? document.getElementById('method-ok')).focus();
  }

  closed(id) {
    if (!this.open || this.open.id !== id) return;
    this.open = null;
    if (this.run) this.render();
    else this.element.close();
  }

  display() {
    this.render();
    if (!this.element.open) this.element.showModal();
  }

  render() {
    const language = currentLanguage();
    document.getElementById('method-name').textContent = this.run?.label ? `· ${this.run.label[language]}` : '';
    const dialog = this.open;
    document.getElementById('method-working').hidden = Boolean(dialog);
    document.getElementById('method-text').hidden = !dialog;
    document.getElementById('method-ok').disabled = !dialog;
    const prompt = document.getElementById('method-prompt');
    prompt.hidden = dialog?.kind !== 'prompt';
    this.field = null;
    if (!dialog) return;
    document.getElementById('method-text').textContent = dialog.text[language];
    if (dialog.kind === 'prompt') {
      const variable = dialog.variable[language];
      document.getElementById('method-label').textContent = variable.label;
      const edit = variable.edit ?? { type: 'number' };
      const current = edit.type === 'choice' ? variable.shown : dialog.current;
      this.field = buildField(document.getElementById('method-field'), document.getElementById('method-limits'),
        edit, variable.unit, current, 'method-input');
      const refusal = document.getElementById('method-refusal');
      refusal.hidden = !dialog.refused;
      refusal.textContent = dialog.refused ?? '';
    }
  }

  answerOk() {
    if (!this.open) return;
    this.connection.request('answer', { dialog: this.open.id, answer: this.field ? { value: this.field.value() } : {} });
  }

  abort() {
    this.connection.request('abort');
  }
}
