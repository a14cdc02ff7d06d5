// Navigating the menus and changing the mass-flow unit: the 20 mA value
// follows, in the new unit, on this tab and on another one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  sharedServerAndBrowser, openPage, withScreenshot, openMenu, row, valueOf, waitForValue, enterValue, unlock, customerCode, frames,
} from './harness.js';

const shared = sharedServerAndBrowser();
let page;

test('the main view shows the menus, the values with their units and the status bar', async () => {
  await withScreenshot('main-view', () => page, async () => {
    page = await openPage(shared.browser, shared.server.url);
    await openMenu(page, 'MEASURING VALUES');
    assert.match(await valueOf(page, 'MASS FLOW'), /^-?\d+\.\d+$/);
    assert.equal((await row(page, 'MASS FLOW').locator('td.unit').textContent()).trim(), 'kg/h');
    assert.match(await page.locator('#status-access').textContent(), /LOCKED/);
    assert.match(await page.locator('#identity-tag').textContent(), /FT-101/);
    // The measured value refreshes on its own.
    const first = await valueOf(page, 'MASS FLOW');
    await page.waitForFunction((shown) => {
      const cell = [...document.querySelectorAll('#entries tr')].find((r) => r.dataset.name === 'MEASVARMASSFLOW');
      return cell && cell.querySelector('.shown').textContent !== shown;
    }, first, { timeout: 10000 });
    await row(page, 'MASS FLOW').click();
    assert.notEqual((await page.locator('#help-title').textContent()).trim(), '');
  });
});

test('a new mass-flow unit carries over to the 20 mA value, in every tab', async () => {
  const other = await openPage(shared.browser, shared.server.url);
  await withScreenshot('edit-unit', () => page, async () => {
    await openMenu(other, 'CURRENT OUTPUT');
    assert.equal((await row(other, 'VALUE 20mA').locator('td.unit').textContent()).trim(), 'kg/h');
    const before = Number(await valueOf(other, 'VALUE 20mA'));

    await unlock(page, customerCode);
    await openMenu(page, 'SYSTEM UNITS');
    assert.equal(await valueOf(page, 'UNIT MASS FLOW'), 'kg/h');
    await enterValue(page, 'UNIT MASS FLOW', 'lb/h');
    await page.locator('#confirm-new', { hasText: 'lb/h' }).waitFor();
    await page.locator('#editor-next').click();
    await page.locator('#result-response.good').waitFor();
    assert.match(await page.locator('#result-response').textContent(), /^Device answered: 0/);
    await page.locator('#editor-next').click();
    await waitForValue(page, 'UNIT MASS FLOW', 'lb/h');
    assert.match(await row(page, 'UNIT MASS FLOW').getAttribute('class'), /changed/);

    // The other tab sees the change without asking.
    await other.locator('#entries tr[data-name="CURROUTPASSIGNEDVAL20MA"] td.unit', { hasText: 'lb/h' }).waitFor();
    const after = Number(await valueOf(other, 'VALUE 20mA'));
    assert.ok(Math.abs(after - before / 0.45359237) < 0.01, `${before} kg/h is ${after} lb/h`);
  });
  await withScreenshot('edit-unit-other-tab', () => other, async () => {});
});

test('a value outside its limits is refused with the reason, and nothing is sent', async () => {
  await withScreenshot('edit-refused', () => page, async () => {
    await openMenu(page, 'SYSTEM PARAMETER');
    const shown = await valueOf(page, 'FLOW DAMPING');
    const last = (await frames(page)).at(-1).number;
    await enterValue(page, 'FLOW DAMPING', '250');
    const refusal = page.locator('#editor-refusal');
    await refusal.waitFor();
    assert.match(await refusal.textContent(), /^limits: 250 s is outside 0 to 100 s$/);
    assert.equal(await page.locator('#editor-confirm').isHidden(), true);
    // Only the live values of the other tab were read since; nothing was written.
    const since = (await frames(page)).filter((frame) => frame.number > last);
    assert.deepEqual(since.filter((frame) => frame.command !== 174), [], 'no write was sent');
    assert.equal(await valueOf(page, 'FLOW DAMPING'), shown);
  });
  await page.locator('#editor-cancel').click();
});
