import { t, currentLanguage } from './texts.js';
import { buildField } from './field.js';

// The dialog of a method run: a message with OK, a prompt with the
// variable's unit, limits and choices, and Abort at any time. Every tab shows
// it; whichever answers first closes it for all.
export class MethodDialog {
  constructor(connection) {
    this.connection = connection;
    this.element = document.getElementById('method-dialog');
    this.open = null;
    document.getElementById('method-ok').addEventListener('click', () => this.answerOk());
    document.getElementById('method-abort').addEventListener('click', () => this.answer({ abort: true }));
    this.element.addEventListener('cancel', (event) => event.preventDefault());
    document.getElementById('method-form').addEventListener('submit', (event) => {
      event.preventDefault();
      this.answerOk();
    });
  }

  show(dialog) {
    this.open = dialog;
    this.render();
    if (!this.element.open) this.element.showModal();
    (this.field?.input ?? document.getElementById('method-ok')).focus();
  }

  render() {
    const dialog = this.open;
    if (!dialog) return;
    const language = currentLanguage();
    document.getElementById('method-text').textContent = dialog.text[language];
    const prompt = document.getElementById('method-prompt');
    prompt.hidden = dialog.kind !== 'prompt';
    this.field = null;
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
    this.answer(this.field ? { value: this.field.value() } : {});
  }

  answer(answer) {
    if (!this.open) return;
    this.connection.request('answer', { dialog: this.open.id, answer });
  }

  closed(id) {
    if (this.open && this.open.id === id) {
      this.open = null;
      this.element.close();
    }
  }
}
