// Configurations in the browser: saved from the device as a file, a value
// changed on the device, compared (the difference highlighted), downloaded,
// and compared again; and a file opened, edited offline with the checks of
// an online edit, and saved with the edit.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  startServer, launchBrowser, openPage, withScreenshot, openMenu, row, valueOf, enterValue, unlock, customerCode,
  serviceCode, screenshots,
} from './harness.js';

let server, browser, page, savedFile;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  page = await openPage(browser, server.url);
});
after(async () => {
  await browser?.close();
  assert.equal(await server?.stop(), 0);
});

// Clicks `button` and keeps the file the page hands to the browser.
async function keepFile(button, name) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator(button).click()]);
  const file = path.join(screenshots, name);
  await download.saveAs(file);
  return { suggested: download.suggestedFilename(), text: readFileSync(file, 'utf8'), file };
}

async function compare() {
  await page.locator('#config-compare').click();
  await page.locator('#comparison:not([hidden])').waitFor();
  await page.locator('#busy').waitFor({ state: 'hidden' });
}

const differing = () => page.locator('#comparison-table tbody tr.differs');

test('save a configuration, change a value, compare, download, compare again', async () => {
  let damping;
  await withScreenshot('config-compare', () => page, async () => {
    const saved = await keepFile('#config-save', 'saved-from-device.json');
    assert.match(saved.suggested, /^FT-101_\d{4}-\d{2}-\d{2}\.json$/);
    const configuration = JSON.parse(saved.text);
    assert.equal(configuration.format, 'quorvex configuration');
    assert.equal(configuration.device.tag, 'FT-101');
    damping = configuration.parameters.find((entry) => entry.label === 'FLOW DAMPING');
    assert.ok(damping, 'the flow damping is a parameter of the file');
    savedFile = saved.file;
    // The saved configuration is open, in its offline menus.
    await page.locator('#modebar.offline').waitFor();
    assert.match(await page.locator('#mode-offline').textContent(), /FT-101_.*\.json/);

    // The device's value changes.
    await page.locator('#mode-device').click();
    await unlock(page, customerCode);
    await openMenu(page, 'SYSTEM PARAMETER');
    await enterValue(page, 'FLOW DAMPING', String(damping.value + 2));
    await page.locator('#editor-next').click();
    await page.locator('#result-response.good').waitFor();
    await page.locator('#editor-next').click();

    await page.locator('#mode-offline').click();
    await compare();
    assert.match(await page.locator('#comparison-verdict').textContent(), /^1 of \d+ parameters differ from the device$/);
    assert.equal(await differing().count(), 1);
    assert.equal(await differing().locator('td.label').textContent(), 'FLOW DAMPING');
    assert.equal(await differing().locator('td.file').textContent(), `${damping.value.toFixed(6)} s`);
    assert.equal(await differing().locator('td.device').textContent(), `${(damping.value + 2).toFixed(6)} s`);
    // Every other parameter is listed beside it, the same on both sides.
    assert.ok(await page.locator('#comparison-table tbody tr:not(.differs)').count() > 20);
  });

  await withScreenshot('config-download', () => page, async () => {
    await page.locator('#config-download').click();
    await page.locator('#download-dialog[open] #download-confirm:not([hidden])').waitFor();
    await page.locator('#download-next').click();
    await page.locator('#download-result:not([hidden])').waitFor();
    assert.match(await page.locator('#download-response').textContent(), /^Download finished: \d+ parameters written$/);
    assert.equal(await page.locator('#download-response').getAttribute('class'), 'response good');
    assert.ok(Number(await page.locator('#progress-bar').getAttribute('value')) > 0, 'the progress went on');
    assert.match(await page.locator('#download-details').textContent(), /Access: /);
  });
  await page.locator('#download-next').click();

  await withScreenshot('config-compare-again', () => page, async () => {
    await compare();
    await page.locator('#comparison-verdict', { hasText: 'The device holds every value of the file' }).waitFor();
    assert.equal(await differing().count(), 0);
    await page.locator('#mode-device').click();
    await openMenu(page, 'SYSTEM PARAMETER');
    assert.equal(await valueOf(page, 'FLOW DAMPING'), damping.value.toFixed(6));
  });
});

test('a file opened and edited offline, with the checks of an online edit, then saved', async () => {
  assert.ok(savedFile, 'the first test saved a file');
  await withScreenshot('config-offline-edit', () => page, async () => {
    // Opened from the device view, the file replaces the one saved before.
    await page.locator('#mode-device.current').waitFor();
    await page.locator('#config-file').setInputFiles(savedFile);
    await page.locator('#modebar.offline').waitFor();
    assert.match(await page.locator('#breadcrumbs').textContent(), /GROUP SELECT/);

    // Offline the file's own access state holds: locked until its code is entered.
    await openMenu(page, 'USER INTERFACE');
    assert.equal(await valueOf(page, 'DISPLAY DAMPING'), '5');
    assert.equal(await row(page, 'DISPLAY DAMPING').locator('button.edit').count(), 0);
    await openMenu(page, 'OPERATION');
    await enterValue(page, 'ACCESS CODE', serviceCode);
    await page.locator('#editor-next').click();
    await page.locator('#result-response.good').waitFor();
    await page.locator('#editor-next').click();
    assert.notEqual(await valueOf(page, 'STATUS ACCESS'), 'LOCKED');

    await openMenu(page, 'USER INTERFACE');
    await enterValue(page, 'DISPLAY DAMPING', '250');
    await page.locator('#editor-refusal:not([hidden])').waitFor();
    assert.match(await page.locator('#editor-refusal').textContent(), /^limits: 250 s is outside/);
    await page.locator('#editor-input').fill('7');
    await page.locator('#editor-next').click();
    await page.locator('#confirm-question', { hasText: 'The device is not changed' }).waitFor();
    await page.locator('#editor-next').click();
    await page.locator('#result-response', { hasText: /^Changed in the configuration: 7 s$/ }).waitFor();
    await page.locator('#editor-next').click();
    assert.equal(await valueOf(page, 'DISPLAY DAMPING'), '7');
    assert.match(await row(page, 'DISPLAY DAMPING').getAttribute('class'), /changed/);
    assert.match(await page.locator('#mode-offline').textContent(), /\*$/);
  });

  await compare();
  assert.equal(await differing().locator('td.label').allTextContents().then((labels) => labels.join()), 'DISPLAY DAMPING');
  const written = await keepFile('#config-write', 'edited-offline.json');
  const entry = JSON.parse(written.text).parameters.find((parameter) => parameter.name === 'HMIDAMPING');
  assert.equal(entry.value, 7);
});
