// What every browser test needs: quorvex serve on a free loopback port with
// a fresh state file, headless Chromium from the system (never a download),
// and a screenshot of each test under the build folder, named when the
// test fails.
import { spawn, execFileSync } from 'node:child_process';
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const quorvex = process.env.QX_QUORVEX;
export const screenshots = process.env.QX_SCREENSHOTS;
if (!quorvex || !screenshots) throw new Error('run through run.sh: QX_QUORVEX and QX_SCREENSHOTS name the tool and the folder');
mkdirSync(screenshots, { recursive: true });

// The service access code the build gives the meter, and the customer code
// the simulated meter is delivered with.
export const serviceCode = process.env.QX_SERVICE_ACCESS_CODE;
export const customerCode = '2501';

// Starts `quorvex serve` and resolves once it prints its address.
export async function startServer() {
  const folder = mkdtempSync(path.join(tmpdir(), 'quorvex-web-'));
  const child = spawn(quorvex, ['serve', '--listen', '127.0.0.1:0', '--state', path.join(folder, 'meter.json')],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error(`quorvex serve printed no address: ${output}`)), 20000);
    child.stdout.on('data', (data) => {
      output += data;
      const found = output.match(/http:\/\/\S+/);
      if (found) {
        clearTimeout(timer);
        resolve(found[0]);
      }
    });
    child.on('exit', (code) => reject(new Error(`quorvex serve ended with ${code}: ${output}`)));
  });
  return {
    url,
    async stop() {
      const ended = new Promise((resolve) => child.on('exit', resolve));
      child.kill('SIGTERM');
      const code = await ended;
      rmSync(folder, { recursive: true, force: true });
      return code;
    },
  };
}

export async function launchBrowser() {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({ executablePath, headless: true, args: ['--no-sandbox'] });
}

// A page of the served host, its console errors collected.
export async function openPage(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1360, height: 820 } });
  const page = await context.newPage();
  // A step that never comes fails the test with its screenshot, well before the test runner's limit.
  page.setDefaultTimeout(15000);
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.locator('#status-connection[data-state="connected"]').waitFor();
  await page.locator('#entries tbody tr').first().waitFor();
  return page;
}

// Runs `body` and saves a screenshot of `page()` as NAME.png either way; a
// failure names the screenshot.
export async function withScreenshot(name, page, body) {
  const file = path.join(screenshots, `${name}.png`);
  try {
    await body();
  } catch (error) {
    await page()?.screenshot({ path: file }).catch(() => {});
    error.message += `\n  screenshot: ${file}`;
    throw error;
  }
  await page().screenshot({ path: file });
}

export async function openMenu(page, label) {
  await page.locator('#navigation button', { hasText: label }).first().click();
  await page.locator('#menu-title', { hasText: label }).waitFor();
}

export function row(page, label) {
  return page.locator('#entries tbody tr', { has: page.locator('td.label', { hasText: label }) }).first();
}

export async function valueOf(page, label) {
  return (await row(page, label).locator('.shown').textContent()).trim();
}

// Waits until the parameter shows `text`: the page updates when the session's answer arrives.
export async function waitForValue(page, label, text) {
  await row(page, label).locator('.shown', { hasText: text }).waitFor();
}

// Opens the editor of a parameter, enters `value` and continues.
export async function enterValue(page, label, value) {
  await row(page, label).locator('button.edit').click();
  const input = page.locator('#editor-input');
  if (await input.evaluate((element) => element.tagName === 'SELECT')) await input.selectOption({ label: value });
  else await input.fill(value);
  await page.locator('#editor-next').click();
}

// The frames the session exchanged so far, oldest first, as the trace view gets them.
export async function frames(page) {
  return page.evaluate(async () => {
    const socket = new WebSocket(`ws://${location.host}/ws`);
    await new Promise((resolve) => socket.addEventListener('open', resolve));
    const reply = new Promise((resolve) => socket.addEventListener('message', (message) => {
      const data = JSON.parse(message.data);
      if (data.reply === 1) resolve(data);
    }));
    socket.send(JSON.stringify({ id: 1, op: 'frames' }));
    const { frames } = await reply;
    socket.close();
    return frames;
  });
}

// Enters an access code in OPERATION and waits for the access state to leave LOCKED.
export async function unlock(page, code) {
  await openMenu(page, 'OPERATION');
  await enterValue(page, 'ACCESS CODE', code);
  await page.locator('#editor-next').click();
  await page.locator('#result-response.good').waitFor();
  await page.locator('#editor-next').click();
  await page.locator('#status-access.unlocked').waitFor();
}

// The server and the browser the tests of one file share: started before
// them, and stopped after them (the server must end cleanly).
export function sharedServerAndBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    assert.equal(await shared.server?.stop(), 0);
  });
  return shared;
}
