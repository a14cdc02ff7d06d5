// Procedures in the browser: the current-output trim answered prompt by
// prompt; another run aborted, which ends with the note its abort method
// shows; a request while a dialog is open answered "busy"; and a tab closed
// in the middle of a run, after which the session goes on.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  startServer, launchBrowser, openPage, withScreenshot, openMenu, row, valueOf, enterValue, unlock, serviceCode,
} from './harness.js';

let server, browser, page;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  page = await openPage(browser, server.url);
  assert.ok(serviceCode, 'QX_SERVICE_ACCESS_CODE gives the service code');
  await unlock(page, serviceCode);
});
after(async () => {
  await browser?.close();
  assert.equal(await server?.stop(), 0);
});

const dialogText = (on) => on.locator('#method-text');

async function startTrim(on, selection) {
  await openMenu(on, 'CURRENT OUTPUT');
  await enterValue(on, 'CURRENT ADJUST', selection);
  await on.locator('#editor-next').click();  // send: the trim runs as the edit's action
}

async function acknowledge(on, text) {
  await on.locator('#method-dialog[open]').waitFor();
  await on.locator('#method-text', { hasText: text }).waitFor();
  await on.locator('#method-ok').click();
}

test('the current-output trim asks its questions and writes the value entered', async () => {
  await withScreenshot('method-prompt', () => page, async () => {
    await startTrim(page, '4 mA');
    await acknowledge(page, 'WARN-Loop should be removed from automatic control');
    await acknowledge(page, 'Connect reference meter');
    await dialogText(page).filter({ hasText: 'Enter meter value' }).waitFor();
    assert.equal(await page.locator('#method-label').textContent(), 'VAL.CURR.ADJUST');
    assert.equal(await page.locator('#method-input').inputValue(), '4');
    assert.match(await page.locator('#method-limits').textContent(), /4 … 25 mA/);
    // A value outside the limits is asked again, with the reason.
    await page.locator('#method-input').fill('30');
    await page.locator('#method-ok').click();
    await page.locator('#method-refusal:not([hidden])').waitFor();
    assert.match(await page.locator('#method-refusal').textContent(), /outside 4 to 25 mA/);
    await page.locator('#method-input').fill('4.012');
  });
  await page.locator('#method-ok').click();
  await withScreenshot('method-result', () => page, async () => {
    await page.locator('#result-response').waitFor();
    await page.locator('#editor-result:not([hidden])').waitFor();
    const transcript = await page.locator('#result-transcript li').allTextContents();
    assert.ok(transcript.some((line) => /^prompt: Enter meter value \(CURROUTPADJVAL = 4\) -> 4\.012$/.test(line)), transcript.join('\n'));
    assert.ok(transcript.some((line) => /^command 175 \(transaction 1\): 0/.test(line)), transcript.join('\n'));
    await page.locator('#editor-next').click();
    assert.equal(await valueOf(page, 'VAL.CURR.ADJUST'), '4.012000');
  });
});

test('a run aborted at a message ends with its abort note; meanwhile other tabs are told it is busy', async () => {
  const other = await openPage(browser, server.url);
  await withScreenshot('method-abort', () => page, async () => {
    await startTrim(page, '20 mA');
    await acknowledge(page, 'WARN-Loop should be removed from automatic control');
    await dialogText(page).filter({ hasText: 'Connect reference meter' }).waitFor();
    // The other tab shows the same dialog, and a request of its own gets a clear answer.
    await other.locator('#method-dialog[open] #method-text', { hasText: 'Connect reference meter' }).waitFor();
    await other.evaluate(() => document.getElementById('method-dialog').close());
    await other.locator('#navigation button', { hasText: 'SYSTEM UNITS' }).click();
    await other.locator('#toast', { hasText: 'A method is waiting for an answer in its dialog' }).waitFor();
    await page.locator('#method-abort').click();
    await acknowledge(page, 'NOTE-Loop may be returned to automatic control');
    await page.locator('#editor-result:not([hidden])').waitFor();
    const transcript = await page.locator('#result-transcript li').allTextContents();
    assert.ok(transcript.includes('message: Connect reference meter -> abort'), transcript.join('\n'));
    assert.ok(!transcript.some((line) => line.startsWith('prompt:')), transcript.join('\n'));
  });
  await page.locator('#editor-next').click();
  await other.close();
});

test('Abort stays in the procedure window between its questions and ends the run at once', async () => {
  await withScreenshot('method-abort-working', () => page, async () => {
    await startTrim(page, '4 mA');
    await page.locator('#method-text', { hasText: 'WARN-Loop should be removed from automatic control' }).waitFor();
    // OK, then Abort at once: the run may be between questions, talking to the device.
    await page.locator('#method-ok').click();
    await page.locator('#method-abort').click();
    await acknowledge(page, 'NOTE-Loop may be returned to automatic control');
    await page.locator('#editor-result:not([hidden])').waitFor();
    const transcript = await page.locator('#result-transcript li').allTextContents();
    assert.ok(!transcript.some((line) => line.startsWith('prompt:')), transcript.join('\n'));
    assert.ok(!transcript.includes('message: Connect reference meter'), transcript.join('\n'));
    assert.equal(await page.locator('#method-dialog[open]').count(), 0);
  });
  await page.locator('#editor-next').click();
});

test('a tab closed during a run aborts the run, and the session goes on', async () => {
  const leaving = await openPage(browser, server.url);
  await withScreenshot('method-tab-closed', () => page, async () => {
    await page.close();
    await startTrim(leaving, '4 mA');
    await dialogText(leaving).filter({ hasText: 'WARN-Loop' }).waitFor();
    await leaving.context().close();
    page = await openPage(browser, server.url);
    await openMenu(page, 'CURRENT OUTPUT');
    assert.equal(await page.locator('#method-dialog[open]').count(), 0);
    assert.equal(await valueOf(page, 'VAL.CURR.ADJUST'), '4.012000');
  });
});
