// Updates of the site with a page of the old version open: v1 is served, a page opens it, then
// v2 and then v3 are deployed (each with its own program_worker.js). The new workers install
// and wait; the open page, and a tab opened meanwhile, go on under v1's worker with v1's cache,
// which stays, and a worker such a page starts is v1's; once no page of v1 is open, the newest
// version takes over and only then do the old caches go.
// node sw_update.mjs [SITE_DIR]
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launch } from './browser.mjs';
import { serveSite } from './server.mjs';

const site = resolve(process.argv[2] || 'build/web');
const served = mkdtempSync(join(tmpdir(), 'velkoran-sw-'));
cpSync(site, served, { recursive: true });
const worker = readFileSync(join(site, 'sw.js'), 'utf8');
const program = readFileSync(join(site, 'program_worker.js'), 'utf8');
const v1 = /velkoran-[0-9a-f]+/.exec(worker)?.[0];
const sum = (text) => createHash('sha256').update(text).digest('hex');
// A version of the site, as a new build's: its worker names its own cache, and its program
// worker (what the page starts for its art and sound) says which version it is.
const deploy = (name) => {
  const mine = `${program}\n// ${name}\n`;
  writeFileSync(join(served, 'program_worker.js'), mine);
  writeFileSync(join(served, 'sw.js'), worker.split(v1).join(name).split(sum(program)).join(sum(mine)));
};
// The program worker a page would start now, and which version it is.
const programOf = (page) => page.evaluate(async () => {
  const text = await (await fetch('program_worker.js')).text();
  return /\/\/ (velkoran-test-v\d)\n$/.exec(text)?.[1] ?? 'v1';
});

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// Waits for a condition; a minute without it is a hang.
async function until(page, what, pred) {
  const end = Date.now() + 60000;
  for (;;) {
    if (await pred().catch(() => false)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

const caches = (page) => page.evaluate(async () => (await self.caches.keys()).filter((k) => k.startsWith('velkoran-')).sort());
// Asks for the new worker; true once it is installed (waiting, or where it does not wait,
// in charge).
const update = (page) => page.evaluate(async () => {
  const reg = await navigator.serviceWorker.getRegistration();
  await reg.update().catch(() => {});
  return !reg.installing && !!(reg.waiting || (reg.active && reg.active !== window.firstWorker));
});
// The page is still under the worker it started under, v1's.
const underFirst = (page) => page.evaluate(() =>
  !!navigator.serviceWorker.controller && navigator.serviceWorker.controller === window.firstWorker);
const noteFirst = (page) => page.evaluate(() => { window.firstWorker = navigator.serviceWorker.controller; });

check(v1, 'the worker names its cache');
const server = await serveSite(served);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
let status = 0;
try {
  const ctx = await browser.newContext();
  const url = `${base}/?no-ads&seed=1`;
  const a = await ctx.newPage();
  await a.goto(url);
  await until(a, 'v1 in charge of the first page', async () =>
    (await a.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller))) &&
    (await caches(a)).includes(v1));
  await noteFirst(a);

  deploy('velkoran-test-v2');
  await until(a, 'v2 installed', () => update(a));
  let keys = await caches(a);
  check(keys.includes(v1), `v1's cache stays while a v1 page is open: ${keys}`);
  check(await underFirst(a), 'the v1 page stays under the v1 worker');
  check((await programOf(a)) === 'v1', `the v1 page starts ${await programOf(a)}'s program worker`);
  check(keys.includes('velkoran-test-v2'), `v2's cache waits beside v1's: ${keys}`);

  // A tab opened now is v1's too: one version in every open page.
  const b = await ctx.newPage();
  await b.goto(url);
  await until(b, 'the second tab under a worker', () => b.evaluate(() => !!navigator.serviceWorker.controller));
  check(await b.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!reg.waiting && navigator.serviceWorker.controller === reg.active;
  }), 'a tab opened during the wait is under the v1 worker, v2 still waiting');
  check((await programOf(b)) === 'v1', `a tab opened during the wait starts ${await programOf(b)}'s program worker`);

  deploy('velkoran-test-v3');
  await until(a, 'v3 installed', async () => (await update(a)) && (await caches(a)).includes('velkoran-test-v3'));
  check(await underFirst(a), 'the v1 page is still under the v1 worker after v3');
  check((await caches(a)).includes(v1), "v1's cache stays while a v1 page is open");
  check((await programOf(a)) === 'v1', `after v3 the v1 page starts ${await programOf(a)}'s program worker`);

  // No page of v1 left: the newest version takes over, and the old caches go.
  await a.close();
  await b.close();
  const c = await ctx.newPage();
  await c.goto(url);
  await until(c, 'v3 in charge and the old caches gone', async () => {
    keys = await caches(c);
    return keys.length === 1 && keys[0] === 'velkoran-test-v3' && !!(await c.evaluate(() => navigator.serviceWorker.controller));
  });
  check((await programOf(c)) === 'velkoran-test-v3', `the new page starts ${await programOf(c)}'s program worker`);
  console.log('ok   service worker: v1 -> v2 -> v3 with v1 pages open, one version per page, old caches gone after');
} catch (e) {
  console.log(`FAIL service worker: ${e.message}`);
  status = 1;
} finally {
  await browser.close();
  server.close();
  rmSync(served, { recursive: true, force: true });
}
process.exit(status);
