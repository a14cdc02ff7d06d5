import { t } from './texts.js';

// The input for a value as the session describes its edit: a number with its
// unit and limits, a pick list of the entries offered now, a text with its
// length, a date. Returns the element to focus and a function giving the text
// the user entered.
export function buildField(container, limitsLine, edit, unit, current, id) {
  container.replaceChildren();
  limitsLine.textContent = '';
  let input;
  if (edit.type === 'choice') {
    input = document.createElement('select');
    for (const entry of edit.entries) {
      const option = new Option(entry.text, entry.text);
      option.selected = entry.text === current;
      input.append(option);
    }
  } else {
    input = document.createElement('input');
    input.value = current ?? '';
    if (edit.type === 'number') {
      input.inputMode = 'decimal';
      input.autocomplete = 'off';
      const parts = [];
      if (edit.min !== undefined && edit.max !== undefined) parts.push(`${formatLimit(edit.min)} … ${formatLimit(edit.max)}`);
      if (parts.length && unit) parts[0] += ` ${unit}`;
      if (parts.length) limitsLine.textContent = `${t('limits')}: ${parts[0]}`;
    } else if (edit.type === 'text') {
      input.maxLength = edit.length;
      input.spellcheck = false;
      limitsLine.textContent = `${edit.length} ${t('characters')}`;
    } else if (edit.type === 'date') {
      input.type = 'date';
    }
  }
  input.id = id;
  container.append(input);
  if (unit && edit.type === 'number') {
    const suffix = document.createElement('span');
    suffix.className = 'unit-suffix';
    suffix.textContent = unit;
    container.append(suffix);
  }
  return { input, value: () => input.value.trim() };
}

// The widest limits mean "no limit" to a user; others as plain numbers.
function formatLimit(value) {
  if (Math.abs(value) >= 1e20) return value < 0 ? '−∞' : '∞';
  return Number(value.toPrecision(7)).toString();
}
