import { Connection } from './connection.js';
import { setLanguage, currentLanguage, t } from './texts.js';
import { Editor } from './editor.js';
import { MethodDialog } from './method_dialog.js';
import { StatusBar } from './status_bar.js';
import { ConfigurationPanel } from './configuration.js';

// The page: the menus for navigation, the selected menu's entries with their
// values, help for the entry in focus; live values, edits and procedures.
// Offline, the same views show the open configuration's offline menus.
const state = {
  navigation: null,
  menu: localStorage.getItem('quorvex.menu') || 'MainMenuMoranta40_Menu',
  offline: false,          // the open configuration is shown, not the device
  offlineNavigation: null,
  offlineMenu: null,
  entries: [],
  changed: new Set(),
  focused: null,
};

// The navigation and the menu of the view shown.
const view = {
  get navigation() { return state.offline ? state.offlineNavigation : state.navigation; },
  get menu() { return state.offline ? state.offlineMenu : state.menu; },
  set menu(name) {
    if (state.offline) state.offlineMenu = name;
    else {
      state.menu = name;
      localStorage.setItem('quorvex.menu', name);
    }
  },
};

const connection = new Connection({ onEvent, onOpen: hello, onClose: () => status.serverLost() });
const status = new StatusBar(connection);
const methodDialog = new MethodDialog(connection);
const editor = new Editor(connection, {
  onWritten: (reply) => markChanged(reply.changed ?? []),
  onBusy: (message) => toast(message),
});
const configurations = new ConfigurationPanel(connection, {
  onOpened(reply) {
    configurations.update(reply.configuration);
    state.offlineNavigation = reply.navigation;
    state.offlineMenu = null;
    showOffline();
  },
  onClosed() {
    configurations.update(null);
    showDevice();
  },
  onShowDevice: () => showDevice(),
  onShowOffline: () => showOffline(),
  onComparison(shown) {
    document.getElementById('entries').hidden = shown;
    document.getElementById('breadcrumbs').hidden = shown;
    document.getElementById('menu-title').textContent = shown ? t('comparison') : state.menuLabel;
  },
  onDownloaded: (reply) => { if (!state.offline) markChanged(reply.changed ?? []); },
  notice: (message) => notice(message),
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
  if (state.offline) await showOffline();
});

async function hello() {
  const reply = await connection.request('hello', { lang: currentLanguage() });
  if (reply.busy) return;  // a dialog is open: its event shows it, and its end asks again
  state.navigation = reply.navigation;
  status.showConnection(reply.connection);
  status.showIdentity(reply.identity);
  showIdentity(reply.identity);
  configurations.update(reply.configuration);
  if (reply.run) methodDialog.started(reply.run);
  if (reply.dialog) methodDialog.show(reply.dialog);
  if (!findPath(state.navigation, state.menu)) state.menu = state.navigation.menus[0]?.name ?? state.navigation.name;
  if (state.offline && !reply.configuration) state.offline = false;
  if (state.offline) return;
  configurations.showMode(false);
  renderNavigation();
  await openMenu(state.menu, { keepChanged: true });
}

// The device's menus, online.
async function showDevice() {
  configurations.closeComparison();
  state.offline = false;
  state.changed.clear();
  configurations.showMode(false);
  renderNavigation();
  await openMenu(state.menu, { keepChanged: true });
}

// The open configuration's offline menus, with the file's values.
async function showOffline() {
  const reply = await connection.request('config_navigation', { lang: currentLanguage() });
  if (reply.busy) return toast(reply.error);
  if (reply.error) return notice(reply.error);
  configurations.closeComparison();
  state.offline = true;
  state.changed.clear();
  state.offlineNavigation = reply.navigation;
  if (!state.offlineMenu || !findPath(reply.navigation, state.offlineMenu))
    state.offlineMenu = reply.navigation.menus[0]?.name ?? reply.navigation.name;
  configurations.showMode(true);
  renderNavigation();
  await openMenu(state.offlineMenu, { keepChanged: true });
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
      if (!state.offline) updateValues(event.values[currentLanguage()] ?? {});
      break;
    case 'changed':
      status.showIdentity(event.identity);
      showIdentity(event.identity);
      if (!state.offline) markChanged(event.names);
      break;
    case 'run':
      methodDialog.started(event.run);
      break;
    case 'run_ended':
      methodDialog.ended();
      if (!state.navigation) hello();
      break;
    case 'dialog':
      methodDialog.show(event.dialog);
      break;
    case 'dialog_closed':
      methodDialog.closed(event.id);
      break;
    case 'configuration':
      configurations.update(event.configuration);
      if (state.offline && !event.configuration) showDevice();
      else if (state.offline) markChanged(event.changed);
      break;
    case 'progress':
      configurations.progress(event);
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
  const navigation = view.navigation;
  const path = findPath(navigation, view.menu) ?? [];
  const open = new Set(path.map((node) => node.name));
  const list = (nodes, depth) => {
    const ul = document.createElement('ul');
    for (const node of nodes) {
      const li = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = node.label;
      button.className = node.name === view.menu ? 'current' : open.has(node.name) ? 'on-path' : '';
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
  rootButton.className = `root ${view.menu === navigation.name ? 'current' : ''}`;
  rootButton.textContent = navigation.label;
  rootButton.addEventListener('click', () => openMenu(navigation.name));
  nav.replaceChildren(rootButton, list(navigation.menus, 0));
  nav.classList.toggle('offline', state.offline);
}

function renderBreadcrumbs() {
  const crumbs = document.getElementById('breadcrumbs');
  const path = findPath(view.navigation, view.menu) ?? [];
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
  const reply = await connection.request(state.offline ? 'config_menu' : 'menu', { name, lang: currentLanguage() });
  if (reply.busy) return toast(reply.error);
  if (reply.error) return notice(reply.error);
  notice(null);
  configurations.closeComparison();
  if (name !== view.menu && !keepChanged) state.changed.clear();
  view.menu = name;
  state.entries = reply.entries;
  state.menuLabel = reply.label;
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
    if (!state.offline) action.append(button(t('run'), () => runMethod(entry)));
    return row;
  }
  label.textContent = entry.label;
  fillValue(row, entry);
  row.tabIndex = 0;
  row.addEventListener('focus', () => showHelp(entry));
  row.addEventListener('click', () => { state.focused = entry.name; showHelp(entry); });
  if (entry.edit) {
    const open = () => editor.edit(currentEntry(entry.name), { offline: state.offline });
    const edit = button(t('edit'), open);
    edit.classList.add('edit');
    action.append(edit);
    row.addEventListener('dblclick', open);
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
    ? [['not_read', entry.status === 'not_read'], ['edited', entry.status === 'edited' && !state.offline], ['read_only', entry.read_only],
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
  if (!view.navigation || configurations.comparison) return;
  const reply = await connection.request(state.offline ? 'config_menu' : 'menu', { name: view.menu, lang: currentLanguage() });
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

