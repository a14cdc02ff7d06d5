import { t, currentLanguage } from './texts.js';

// Configurations: saved from the device (and offered as a file), opened
// from a file, shown and edited in the offline menus, compared with the
// device parameter by parameter, and downloaded to it with its progress.
// The server holds one open configuration for every tab.
export class ConfigurationPanel {
  constructor(connection, { onOpened, onClosed, onShowDevice, onShowOffline, onComparison, onDownloaded, notice }) {
    this.connection = connection;
    this.on = { onOpened, onClosed, onShowDevice, onShowOffline, onComparison, onDownloaded, notice };
    this.summary = null;
    this.comparison = null;
    this.file = document.getElementById('config-file');
    const click = (id, handler) => document.getElementById(id).addEventListener('click', handler);
    click('config-save', () => this.saveFromDevice());
    click('config-open', () => this.file.click());
    this.file.addEventListener('change', () => this.openFile());
    click('config-write', () => this.saveFile());
    click('config-compare', () => this.compare());
    click('config-download', () => this.download.begin(this.summary));
    click('config-close', () => this.close());
    click('mode-device', () => this.on.onShowDevice());
    click('mode-offline', () => this.on.onShowOffline());
    click('comparison-again', () => this.compare());
    click('comparison-close', () => this.closeComparison());
    document.getElementById('only-differences').addEventListener('change', () => this.renderComparison());
    this.download = new DownloadDialog(connection, (reply) => this.on.onDownloaded(reply));
  }

  // The open configuration as the server describes it, or null.
  update(summary) {
    this.summary = summary;
    const tab = document.getElementById('mode-offline');
    tab.hidden = !summary;
    if (summary) tab.textContent = `${t('offline_mode')}: ${summary.file}${summary.edited ? ' *' : ''}`;
    if (!summary) this.closeComparison();
  }

  // The bar for the mode shown: the device online, or the file offline.
  showMode(offline) {
    document.getElementById('mode-device').classList.toggle('current', !offline);
    document.getElementById('mode-offline').classList.toggle('current', offline);
    document.getElementById('modebar').classList.toggle('offline', offline);
    document.getElementById('device-actions').hidden = offline;
    document.getElementById('offline-actions').hidden = !offline;
    const note = document.getElementById('mode-note');
    if (offline && this.summary) {
      const saved = this.summary.saved_at ? `${t('saved')} ${this.summary.saved_at.slice(0, 16).replace('T', ' ')} UTC` : '';
      note.textContent = [`${this.summary.tag} · ID ${this.summary.device_id}`, saved].filter(Boolean).join(' · ');
      note.title = `${t('offline_note')}\n${this.summary.saved_from}`;
    } else {
      note.textContent = '';
      note.title = '';
    }
  }

  progress(event) {
    if (event.what === 'download') return this.download.progress(event);
    busy.progress(event);
  }

  async saveFromDevice() {
    busy.show(t('reading_device'));
    const reply = await this.connection.request('config_save', { lang: currentLanguage() }).finally(() => busy.hide());
    if (reply.busy || reply.error) return this.on.notice(reply.error);
    offerFile(reply.configuration.file, reply.text);
    this.on.onOpened(reply);
  }

  async openFile() {
    const [chosen] = this.file.files;
    this.file.value = '';
    if (!chosen) return;
    const text = await chosen.text();
    const reply = await this.connection.request('config_open', { file: chosen.name, text, lang: currentLanguage() });
    if (reply.busy || reply.error || reply.refused)
      return this.on.notice(`${chosen.name}: ${reply.refused ?? reply.error}`);
    this.on.onOpened(reply);
  }

  async saveFile() {
    const reply = await this.connection.request('config_text');
    if (reply.busy || reply.error) return this.on.notice(reply.error);
    offerFile(reply.file, reply.text);
  }

  async close() {
    const reply = await this.connection.request('config_close');
    if (reply.busy || reply.error) return this.on.notice(reply.error);
    this.on.onClosed();
  }

  // ------------------------------------------------------------ comparison

  async compare() {
    busy.show(t('reading_device'));
    const reply = await this.connection.request('config_compare', { lang: currentLanguage() }).finally(() => busy.hide());
    if (reply.busy || reply.error) return this.on.notice(reply.error);
    this.comparison = reply;
    this.renderComparison();
    document.getElementById('comparison').hidden = false;
    this.on.onComparison(true);
  }

  closeComparison() {
    if (!this.comparison) return;
    this.comparison = null;
    document.getElementById('comparison').hidden = true;
    this.on.onComparison(false);
  }

  renderComparison() {
    const comparison = this.comparison;
    if (!comparison) return;
    const verdict = document.getElementById('comparison-verdict');
    verdict.className = `comparison-verdict ${comparison.differences ? 'differs' : 'same'}`;
    verdict.textContent = comparison.differences
      ? t('differ_count').replace('{n}', comparison.differences).replace('{m}', comparison.rows.length)
      : t('no_differences');
    document.getElementById('comparison-file').title = this.summary?.file ?? '';
    const only = document.getElementById('only-differences').checked;
    // The differences first, then every parameter that is the same.
    const rows = [...comparison.rows.filter((row) => row.differs), ...comparison.rows.filter((row) => !row.differs && !only)];
    const body = document.querySelector('#comparison-table tbody');
    body.replaceChildren(...rows.map((row) => {
      const tr = document.createElement('tr');
      tr.dataset.name = row.name;
      tr.classList.toggle('differs', row.differs);
      const cells = [row.menu, row.label, row.file ?? t('not_held'), row.device ?? t('not_held')];
      cells.forEach((text, index) => {
        const cell = document.createElement('td');
        cell.textContent = text;
        cell.className = ['menu', 'label', 'file', 'device'][index];
        if (index >= 2 && text === t('not_held')) cell.classList.add('missing');
        tr.append(cell);
      });
      return tr;
    }));
  }
}

// Downloading the open configuration: confirm, the writes with their
// progress and Stop, then what was written, skipped and refused, and the
// access lock restored when the download could not.
class DownloadDialog {
  constructor(connection, onDone) {
    this.connection = connection;
    this.onDone = onDone;
    this.element = document.getElementById('download-dialog');
    this.element.addEventListener('cancel', (event) => { if (this.step === 'progress') event.preventDefault(); });
    document.getElementById('download-cancel').addEventListener('click', () => this.element.close());
    document.getElementById('download-next').addEventListener('click', () => this.advance());
    document.getElementById('download-stop').addEventListener('click', () => this.stop());
    document.getElementById('download-restore').addEventListener('click', () => this.restoreLock());
    document.getElementById('download-form').addEventListener('submit', (event) => event.preventDefault());
  }

  begin(summary) {
    document.getElementById('download-what').textContent =
      `${summary.file} · ${summary.parameters} ${t('parameters')} → ${summary.tag}`;
    this.show('confirm');
    this.element.showModal();
    document.getElementById('download-next').focus();
  }

  show(step) {
    this.step = step;
    for (const name of ['confirm', 'progress', 'result']) document.getElementById(`download-${name}`).hidden = name !== step;
    const next = document.getElementById('download-next');
    next.hidden = step === 'progress';
    next.textContent = t(step === 'confirm' ? 'download' : 'done');
    document.getElementById('download-cancel').hidden = step !== 'confirm';
    document.getElementById('download-stop').hidden = step !== 'progress';
    if (step !== 'result') document.getElementById('download-restore').hidden = true;
  }

  advance() {
    if (this.step === 'confirm') return this.run();
    this.element.close();
  }

  progress({ done, total }) {
    if (this.step !== 'progress') return;
    const bar = document.getElementById('progress-bar');
    bar.max = total || 1;
    bar.value = done;
    document.getElementById('progress-count').textContent = `${done} / ${total}`;
  }

  async run() {
    this.show('progress');
    this.progress({ done: 0, total: 0 });
    const reply = await this.connection.request('config_download', { lang: currentLanguage() });
    this.showResult(reply);
    this.onDone(reply);
  }

  stop() {
    this.connection.request('abort');
    document.getElementById('download-stop').disabled = true;
  }

  showResult(reply) {
    document.getElementById('download-stop').disabled = false;
    this.show('result');
    const response = document.getElementById('download-response');
    const details = document.getElementById('download-details');
    details.replaceChildren();
    if (reply.error) {
      response.className = 'response bad';
      response.textContent = reply.error;
      return;
    }
    const troubled = reply.stopped || reply.interrupted || reply.refused.length || !reply.lock_restored;
    response.className = `response ${troubled ? 'bad' : 'good'}`;
    response.textContent = reply.stopped
      ? `${t('download_stopped')}: ${reply.stopped}`
      : `${reply.interrupted ? t('download_interrupted') : t('download_done')}: ${reply.written} ${t('written')}`;
    const list = (title, items) => {
      if (!items.length) return;
      const heading = document.createElement('h3');
      heading.textContent = title;
      const ul = document.createElement('ul');
      for (const item of items) {
        const li = document.createElement('li');
        li.textContent = item;
        ul.append(li);
      }
      details.append(heading, ul);
    };
    list(t('refused_writes'), reply.refused.map((write) => `${write.label}: ${write.response}`));
    list(t('skipped'), reply.skipped);
    list(t('notes'), reply.notes);
    const access = document.createElement('p');
    access.className = 'note';
    access.textContent = reply.lock_restored ? `${t('access')}: ${reply.access}` : t('lock_open');
    details.append(access);
    this.lockBefore = reply.lock_before;
    document.getElementById('download-restore').hidden = reply.lock_restored;
  }

  async restoreLock() {
    const reply = await this.connection.request('config_restore_lock', { lock_before: this.lockBefore, lang: currentLanguage() });
    if (reply.busy || reply.error) return;
    document.getElementById('download-restore').hidden = reply.completed;
    const access = document.querySelector('#download-details .note');
    if (access && reply.completed) access.textContent = `${t('access')}: ${reply.access}`;
    this.onDone(reply);
  }
}

// A wait for the device, with how far it has come.
const busy = {
  show(text) {
    this.text = text;
    document.getElementById('busy-text').textContent = text;
    document.getElementById('busy').hidden = false;
  },
  progress({ done, total }) {
    document.getElementById('busy-text').textContent = `${this.text} ${done} / ${total}`;
  },
  hide() { document.getElementById('busy').hidden = true; },
};

// Hands a text to the browser as a file to keep.
function offerFile(name, text) {
  const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}
