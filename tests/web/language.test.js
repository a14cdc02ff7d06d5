// The language switch: the device's labels, values and help and the page's
// own words in German, kept when the page is opened again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedServerAndBrowser, openPage, withScreenshot, openMenu, row, valueOf } from './harness.js';

const shared = sharedServerAndBrowser();
let page;

test('switching to German shows the menus, entries and the page in German', async () => {
  await withScreenshot('language-german', () => page, async () => {
    page = await openPage(shared.browser, shared.server.url);
    await openMenu(page, 'SYSTEM UNITS');
    await page.locator('#language').selectOption('de');
    await page.locator('#menu-title', { hasText: 'SYSTEMEINHEITEN' }).waitFor();
    assert.equal(await page.locator('.language span').textContent(), 'Sprache');
    assert.equal(await page.locator('#entries th').first().textContent(), 'Parameter');
    assert.equal(await page.locator('#entries th').nth(2).textContent(), 'Einheit');
    assert.ok(await page.locator('#navigation button', { hasText: 'STROMAUSGANG' }).count());
    await openMenu(page, 'STROMAUSGANG');
    assert.match(await page.locator('#status-connection').textContent(), /Verbunden/);
    // Values stay as the device gives them; units stay units.
    assert.equal((await row(page, 'WERT 20mA').locator('td.unit').textContent()).trim(), 'kg/h');
    assert.match(await valueOf(page, 'WERT 20mA'), /^5000\.0+$/);
    await page.reload();
    await page.locator('#menu-title', { hasText: 'STROMAUSGANG' }).waitFor();
  });
});
