// What the server lets through on loopback: the page's files with a content
// security policy, nothing for a request that names another host (a page
// of another site reaching the device through the browser), and no
// WebSocket for another origin.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { startServer } from './harness.js';

let server;
before(async () => { server = await startServer(); });
after(async () => { assert.equal(await server?.stop(), 0); });

function get(path, headers = {}) {
  const url = new URL(path, server.url);
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    }).on('error', reject);
  });
}

test('the page and its modules come with a content security policy', async () => {
  for (const [path, type] of [['/', 'text/html'], ['/app.js', 'text/javascript'], ['/style.css', 'text/css']]) {
    const response = await get(path);
    assert.equal(response.status, 200, path);
    assert.match(response.headers['content-type'], new RegExp(`^${type}`), path);
    assert.match(response.headers['content-security-policy'], /default-src 'none'; script-src 'self'/, path);
    assert.equal(response.headers['x-content-type-options'], 'nosniff', path);
  }
  assert.equal((await get('/missing.js')).status, 404);
});

const upgrade = { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13', 'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==' };
const refused = [
  ['a page asked for under another host name', '/', { Host: 'device.example' }],
  ['a WebSocket from another origin', '/ws', { ...upgrade, Origin: 'http://device.example' }],
  ['a WebSocket under another host name', '/ws', { ...upgrade, Host: 'device.example:80' }],
];
for (const [what, path, headers] of refused) {
  test(`refused: ${what}`, async () => {
    assert.equal((await get(path, headers)).status, 403);
  });
}
