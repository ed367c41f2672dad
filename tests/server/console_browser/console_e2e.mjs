// The operators' console in a real browser (Debian's chromium driven by playwright-core), against
// a real server and a real headless game, all on loopback:
//   node console_e2e.mjs BUILD_DIR DATA_DIR [SCREENSHOT_DIR]
// Exit status 0 when every check held; 77 when there is no chromium or playwright-core to drive it.
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { generateKeyPairSync, sign } from 'node:crypto';
import { cpSync, mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { createInterface } from 'node:readline';

const [buildDir, dataDir, shots] = process.argv.slice(2);
const serverBinary = join(buildDir, 'src/app/pawstreet-server');
const gameBinary = join(buildDir, 'src/app/pawstreet');
const browserPath = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find(existsSync);
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  console.log('no playwright-core (scripts/install-deps.sh installs it): skipped');
  process.exit(77);
}
if (!browserPath) {
  console.log('no chromium: skipped');
  process.exit(77);
}
const password = 'a long operator password';
const work = mkdtempSync(join(tmpdir(), 'pawstreet-console-e2e-'));
cpSync(join(dataDir, 'backend'), join(work, 'backend'), { recursive: true });
cpSync(join(dataDir, 'charts'), join(work, 'charts'), { recursive: true });

const store = 'sqlite:' + join(work, 'server.db');
const added = spawnSync(serverBinary, ['add-operator', 'ops', '--store', store], { input: password + '\n' });
assert.equal(added.status, 0, added.stderr.toString());

// A server on the work folder's store; it names its two ports in its first log lines.
async function startServer() {
  const started = spawn(serverBinary, ['--listen', '127.0.0.1:0', '--console', '127.0.0.1:0', '--store', store,
    '--config', join(work, 'backend'), '--charts', join(work, 'charts')]);
  const ports = await new Promise((resolve, reject) => {
    const found = {};
    const timer = setTimeout(() => reject(new Error('the server did not start')), 20000);
    createInterface({ input: started.stderr }).on('line', (line) => {
      try {
        const entry = JSON.parse(line);
        if (entry.event === 'listening') found.game = entry.port;
        if (entry.event === 'console_listening') found.console = entry.port;
      } catch { /* not a log line */ }
      if (found.game && found.console) { clearTimeout(timer); resolve(found); }
    });
  });
  return { started, gameUrl: `http://127.0.0.1:${ports.game}`, consoleUrl: `http://127.0.0.1:${ports.console}` };
}
let { started: server, gameUrl, consoleUrl } = await startServer();

// A player on the game's port, signed in with a device key of its own.
async function signedInPlayer() {
  const { publicKey, privateKey } = generateKeyPairSync('ed25519');
  const now = Math.floor(Date.now() / 1000);
  const claims = Buffer.from(JSON.stringify({ sub: 'e2e-player', aud: 'pawstreet', iat: now, exp: now + 300 })).toString('base64url');
  const signedPart = `pawstreet-device-v1.${publicKey.export({ format: 'jwk' }).x}.${claims}`;
  const idToken = `${signedPart}.${sign(null, Buffer.from(signedPart), privateKey).toString('base64url')}`;
  const call = async (operation, body, token) => {
    const answer = await fetch(`${gameUrl}/v1/${operation}`, {
      method: 'POST', body: JSON.stringify(body),
      headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    });
    return answer.json();
  };
  const signIn = await call('FederationSignIn', { provider: 'google', idToken });
  assert.equal(signIn.status, '200', JSON.stringify(signIn));
  return { handle: signIn.body.gamerInDate, call: (operation, body) => call(operation, body, signIn.body.access_token) };
}

const browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
let failed = false;
try {
  const page = await browser.newPage();
  const shot = async (name) => { if (shots) await page.screenshot({ path: join(shots, `console-${name}.png`), fullPage: true }); };

  // Log in: a wrong password is refused, the right one lands on the players' page.
  await page.goto(`${consoleUrl}/players`);
  assert.match(page.url(), /\/login$/);
  await page.fill('#name', 'ops');
  await page.fill('#password', 'not the password');
  await page.click('#login');
  assert.match(await page.textContent('#login-error'), /Wrong name or password/);
  await page.fill('#name', 'ops');
  await page.fill('#password', password);
  await page.click('#login');
  assert.match(page.url(), /\/players$/);

  // Charts: a faulty upload shows its faults and changes nothing; a good one is served.
  const player = await signedInPlayer();
  const buffChart = async () => {
    const list = await player.call('GetChartList', {});
    const buff = list.body.rows.find((row) => row.chartName.S === 'Buff_Data');
    return (await player.call('GetChartContents', { fileId: buff.selectedChartFileId.N })).body.rows[0];
  };
  const before = await buffChart();
  await page.click('text=차트');
  const original = await (await page.request.get(`${consoleUrl}/chart.csv?name=Buff_Data`)).text();
  const faulty = original.replace('\n20,300', '\nxx,300');
  await page.setInputFiles('#chart-file', { name: 'Buff_Data.csv', mimeType: 'text/csv', buffer: Buffer.from(faulty) });
  await page.waitForFunction(() => document.getElementById('chart-csv').value.length > 0);
  await page.click('#upload-chart');
  assert.match(await page.textContent('#faults'), /Buff_Data\.csv:2:Item_Max_Level/);
  await shot('chart-faults');
  assert.deepEqual(await buffChart(), before);
  await page.setInputFiles('#chart-file', { name: 'Buff_Data.csv', mimeType: 'text/csv', buffer: Buffer.from(original.replace('\n20,300', '\n20,290')) });
  await page.fill('#chart-name', 'Buff_Data');
  await page.waitForFunction(() => document.getElementById('chart-csv').value.includes('20,290'));
  await page.click('#upload-chart');
  await page.waitForSelector('#done');
  assert.equal((await buffChart()).buff_Upgrade_Cool.S, '290');

  // Players: find the band by a part of its name and read its rows.
  await player.call('CreateNickname', { nickname: '야옹밴드' });
  await player.call('InsertRow', { table: 'information', values: {} });
  await player.call('InsertLog', { type: 'Opinion', fields: { text: 'e2e-opinion' } });
  await page.click('text=플레이어');
  await page.fill('#q', '야옹');
  await page.click('#search');
  await page.click('#players a');
  assert.equal(await page.textContent('#nickname'), '야옹밴드');
  assert.match(await page.textContent('#rows'), /information/);
  await shot('player');

  // Coupons: create one, the player redeems it once, the page counts the use.
  await page.click('text=쿠폰');
  await page.fill('#code', 'E2EWINTER');
  await page.fill('#uuid', '752');
  await page.click('#create');
  await page.waitForSelector('#done');
  assert.equal((await player.call('UseCoupon', { code: 'E2EWINTER' })).body.uuid, '752');
  await player.call('InsertLog', { type: 'Coupon', fields: { code: 'E2EWINTER' } });
  await page.click('text=쿠폰');
  assert.match(await page.textContent('#coupons'), /E2EWINTER7521/);

  // Delete a coupon: the page asks first (a "no" keeps it); then the service knows it no more.
  await page.fill('#code', 'E2EGONE');
  await page.fill('#uuid', '743');
  await page.click('#create');
  await page.waitForSelector('#delete-E2EGONE');
  page.once('dialog', (dialog) => dialog.dismiss());
  await page.click('#delete-E2EGONE');
  assert.match(await page.textContent('#coupons'), /E2EGONE/);
  page.once('dialog', (dialog) => dialog.accept());
  await page.click('#delete-E2EGONE');
  await page.waitForSelector('#done');
  assert.doesNotMatch(await page.textContent('#coupons'), /E2EGONE/);
  assert.equal((await player.call('UseCoupon', { code: 'E2EGONE' })).status, '404');
  await shot('coupons');

  // Lock a second player's account: the page says so and the game's port refuses them.
  const cheat = await signedInPlayer();
  await page.goto(`${consoleUrl}/player?handle=${cheat.handle}`);
  await page.click('#lock');
  await page.waitForSelector('#locked');
  assert.equal((await cheat.call('GetUserInfo', {})).status, '403');
  // Unlock it: the page offers the lock again, and the tokens held while locked stay revoked.
  await page.click('#unlock');
  await page.waitForSelector('#lock');
  assert.equal((await cheat.call('GetUserInfo', {})).status, '401');
  await page.click('text=감사 기록');
  assert.match(await page.textContent('#audit'), /unlock_account/);

  // Game logs: filtered by type, only that type shows.
  await page.click('text=게임 로그');
  await page.selectOption('#type', 'Coupon');
  await page.fill('#player', player.handle);
  await page.click('#filter');
  const logs = await page.textContent('#logs');
  assert.match(logs, /E2EWINTER/);
  assert.doesNotMatch(logs, /e2e-opinion/);
  await shot('logs');

  // Version: publish a required one; a headless game then stops at the update notice.
  await page.click('text=버전');
  await page.fill('#version', '9.0');
  await page.check('#required');
  await page.click('#publish');
  await page.waitForSelector('#done');
  assert.equal(await page.textContent('#published'), '9.0');
  await shot('version');
  const game = spawnSync(gameBinary, ['--headless', '--data-dir', join(work, 'game'), '--server', gameUrl, '--script', '-'],
    { input: 'wait 6\nstate Server\ntexts\n', timeout: 60000 });
  const out = game.stdout.toString();
  assert.match(out, /현재 버전에 치명적인 버그가 발생하여 업데이트 필요합니다\./, game.stderr.toString());
  assert.match(out, /"isReadEnd":false/);

  // The session outlasts a restart of the server.
  server.kill('SIGTERM');
  await once(server, 'exit');
  ({ started: server, gameUrl, consoleUrl } = await startServer());
  await page.goto(`${consoleUrl}/players`);
  assert.match(page.url(), /\/players$/);

  // Without the session, or without the form's token, a post is refused.
  const cookies = await page.context().cookies();
  const session = cookies.find((c) => c.name === 'console_session');
  assert.ok(session.httpOnly);
  assert.equal(session.sameSite, 'Strict');
  const post = (headers) => fetch(`${consoleUrl}/coupons`, { method: 'POST', redirect: 'manual',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded', ...headers }, body: 'code=FORGED&uuid=752' });
  assert.equal((await post({})).status, 401);
  assert.equal((await post({ Cookie: `console_session=${session.value}` })).status, 403);
  await page.click('text=쿠폰');
  assert.doesNotMatch(await page.textContent('#coupons'), /FORGED/);
  await page.click('text=랭킹');
  await shot('rankings');

  // Logged out, the old cookie is worth nothing.
  await page.click('#logout');
  assert.match(page.url(), /\/login$/);
  assert.equal((await post({ Cookie: `console_session=${session.value}` })).status, 401);
  console.log('console e2e: every check held');
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  await browser.close();
  server.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
