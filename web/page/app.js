import { Connection } from './connection.js';
import { setLanguage, currentLanguage, t } from './texts.js';
import { Editor } from './editor.js';
import { MethodDialog } from './method_dialog.js';
import { StatusBar } from './status_bar.js';

// The page: the menus for navigation, the selected menu's entries with their
// values, help for the entry in focus; live values, edits and procedures.
const state = {
  navigation: null,
  menu: localStorage.getItem('quorvex.menu') || 'MainMenuMoranta40_Menu',
  entries: [],
  changed: new Set(),
  focused: null,
};

const connection = new Connection({ onEvent, onOpen: hello, onClose: () => status.serverLost() });
const status = new StatusBar(connection);
const methodDialog = new MethodDialog(connection);
const editor = new Editor(connection, {
  onWritten: (reply) => markChanged(reply.changed ?? []),
  onBusy: (message) => toast(message),
});

setLanguage(localStorage.getItem('quorvex.language') || 'en');
document.getElementById('language').value = currentLanguage();
document.getElementById('language').addEventListener('change', async (event) => {
  setLanguage(event.target.value);
  localStorage.setItem('quorvex.language', currentLanguage());
  status.showConnection();
  status.showIdentity();
  methodDialog.render();
  await hello();
});

async function hello() {
  const reply = await connection.request('hello', { lang: currentLanguage() });
  if (reply.busy) return;  // a dialog is open: its event shows it, and its end asks again
  state.navigation = reply.navigation;
  status.showConnection(reply.connection);
  status.showIdentity(reply.identity);
  showIdentity(reply.identity);
  if (reply.dialog) methodDialog.show(reply.dialog);
  if (!findPath(state.navigation, state.menu)) state.menu = state.navigation.menus[0]?.name ?? state.navigation.name;
  renderNavigation();
  await openMenu(state.menu, { keepChanged: true });
}

function onEvent(event) {
  switch (event.event) {
    case 'connection':
      status.showConnection(event.connection);
      if (event.identity) {
        status.showIdentity(event.identity);
        showIdentity(event.identity);
      }
      break;
    case 'frame':
      status.showConnection(event.connection);
      status.frame(event.frame);
      break;
    case 'live':
      status.showConnection(event.connection);
      updateValues(event.values[currentLanguage()] ?? {});
      break;
    case 'changed':
      status.showIdentity(event.identity);
      showIdentity(event.identity);
      markChanged(event.names);
      break;
    case 'dialog':
      methodDialog.show(event.dialog);
      break;
    case 'dialog_closed':
      methodDialog.closed(event.id);
      if (!state.navigation) hello();
      break;
  }
}

function showIdentity(identity) {
  if (!identity || !identity.tag) return;
  document.getElementById('identity-tag').textContent = identity.tag;
  document.getElementById('identity-device').textContent =
    [identity.device, identity.descriptor, identity.device_id && `ID ${identity.device_id}`].filter(Boolean).join(' · ');
}

// ------------------------------------------------------------ navigation

function findPath(node, name, path = []) {
  const here = [...path, node];
  if (node.name === name) return here;
  for (const child of node.menus) {
    const found = findPath(child, name, here);
    if (found) return found;
  }
  return null;
}

function renderNavigation() {
  const nav = document.getElementById('navigation');
  const path = findPath(state.navigation, state.menu) ?? [];
  const open = new Set(path.map((node) => node.name));
  const list = (nodes, depth) => {
    const ul = document.createElement('ul');
    for (const node of nodes) {
      const li = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = node.label;
      button.className = node.name === state.menu ? 'current' : open.has(node.name) ? 'on-path' : '';
      if (node.menus.length) button.classList.add('has-children');
      button.style.paddingLeft = `${12 + depth * 14}px`;
      button.addEventListener('click', () => openMenu(node.name));
      li.append(button);
      if (node.menus.length && (open.has(node.name) || depth === 0)) li.append(list(node.menus, depth + 1));
      ul.append(li);
    }
    return ul;
  };
  const rootButton = document.createElement('button');
  rootButton.type = 'button';
  rootButton.className = `root ${state.menu === state.navigation.name ? 'current' : ''}`;
  rootButton.textContent = state.navigation.label;
  rootButton.addEventListener('click', () => openMenu(state.navigation.name));
  nav.replaceChildren(rootButton, list(state.navigation.menus, 0));
}

function renderBreadcrumbs() {
  const crumbs = document.getElementById('breadcrumbs');
  const path = findPath(state.navigation, state.menu) ?? [];
  crumbs.replaceChildren(...path.map((node, index) => {
    const li = document.createElement('li');
    if (index === path.length - 1) {
      li.textContent = node.label;
    } else {
      const link = document.createElement('button');
      link.type = 'button';
      link.textContent = node.label;
      link.addEventListener('click', () => openMenu(node.name));
      li.append(link);
    }
    return li;
  }));
}

// ------------------------------------------------------------ the menu

async function openMenu(name, { keepChanged = false } = {}) {
  const reply = await connection.request('menu', { name, lang: currentLanguage() });
  if (reply.busy) return toast(reply.error);
  if (reply.error) return notice(reply.error);
  notice(null);
  if (name !== state.menu && !keepChanged) state.changed.clear();
  state.menu = name;
  localStorage.setItem('quorvex.menu', name);
  state.entries = reply.entries;
  document.getElementById('menu-title').textContent = reply.label;
  renderNavigation();
  renderBreadcrumbs();
  renderEntries();
}

function renderEntries() {
  const body = document.querySelector('#entries tbody');
  body.replaceChildren(...state.entries.map(entryRow));
  if (state.focused) showHelp(state.entries.find((entry) => entry.name === state.focused));
}

function entryRow(entry) {
  const row = document.createElement('tr');
  row.dataset.name = entry.name;
  row.dataset.kind = entry.kind;
  const label = document.createElement('td');
  label.className = 'label';
  const value = document.createElement('td');
  value.className = 'value-column';
  const unit = document.createElement('td');
  unit.className = 'unit';
  const action = document.createElement('td');
  action.className = 'action';
  row.append(label, value, unit, action);

  if (entry.kind === 'menu') {
    row.classList.add('submenu');
    label.textContent = entry.label;
    value.textContent = '›';
    row.addEventListener('click', () => openMenu(entry.name));
    return row;
  }
  if (entry.kind === 'method') {
    row.classList.add('procedure');
    label.textContent = entry.label;
    const run = button(t('run'), () => runMethod(entry));
    action.append(run);
    return row;
  }
  label.textContent = entry.label;
  fillValue(row, entry);
  row.tabIndex = 0;
  row.addEventListener('focus', () => showHelp(entry));
  row.addEventListener('click', () => { state.focused = entry.name; showHelp(entry); });
  if (entry.edit) {
    const edit = button(t('edit'), () => editor.edit(currentEntry(entry.name)));
    edit.classList.add('edit');
    action.append(edit);
    row.addEventListener('dblclick', () => editor.edit(currentEntry(entry.name)));
  }
  return row;
}

function currentEntry(name) { return state.entries.find((entry) => entry.name === name); }

function fillValue(row, entry) {
  const [, value, unit] = row.children;
  value.replaceChildren();
  const shown = document.createElement('span');
  shown.className = 'shown';
  shown.textContent = entry.status === 'not_read' || !entry.valid ? '—' : entry.shown;
  value.append(shown);
  unit.textContent = entry.unit?.trim() ? entry.unit : '';
  // A value that is not valid now says only that.
  const markers = entry.valid
    ? [['not_read', entry.status === 'not_read'], ['edited', entry.status === 'edited'], ['read_only', entry.read_only],
      ['changed', state.changed.has(entry.name)]]
    : [['not_valid', true]];
  for (const [marker, on] of markers) {
    if (!on) continue;
    const tag = document.createElement('span');
    tag.className = `marker ${marker}`;
    tag.textContent = t(marker);
    value.append(tag);
  }
  row.classList.toggle('invalid', !entry.valid);
  row.classList.toggle('changed', state.changed.has(entry.name));
}

function updateValues(values) {
  for (const [name, view] of Object.entries(values)) {
    const index = state.entries.findIndex((entry) => entry.name === name);
    if (index < 0) continue;
    state.entries[index] = { ...state.entries[index], ...view };
    const row = document.querySelector(`#entries tr[data-name="${CSS.escape(name)}"]`);
    if (!row) continue;
    fillValue(row, state.entries[index]);
    row.classList.add('live');
  }
}

async function markChanged(names) {
  for (const name of names) state.changed.add(name);
  const reply = await connection.request('menu', { name: state.menu, lang: currentLanguage() });
  if (reply.busy || reply.error) return;
  state.entries = reply.entries;
  renderEntries();
}

async function runMethod(entry) {
  const reply = await connection.request('run', { name: entry.name, lang: currentLanguage() });
  if (reply.busy) return toast(reply.error);
  toast(`${entry.label}: ${t(reply.result ?? 'failed')}`);
  markChanged(reply.changed ?? []);
}

function showHelp(entry) {
  if (!entry) return;
  document.getElementById('help-title').textContent = entry.label;
  document.getElementById('help-text').textContent = entry.help || t('no_help');
  for (const row of document.querySelectorAll('#entries tr.focused')) row.classList.remove('focused');
  document.querySelector(`#entries tr[data-name="${CSS.escape(entry.name)}"]`)?.classList.add('focused');
}

// ------------------------------------------------------------ small things

function button(text, onClick) {
  const element = document.createElement('button');
  element.type = 'button';
  element.textContent = text;
  element.addEventListener('click', (event) => { event.stopPropagation(); onClick(); });
  return element;
}

function notice(message) {
  const element = document.getElementById('notice');
  element.hidden = !message;
  element.textContent = message ?? '';
}

let toastTimer;
function toast(message) {
  const element = document.getElementById('toast');
  element.textContent = message;
  element.hidden = false;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => { element.hidden = true; }, 6000);
}

