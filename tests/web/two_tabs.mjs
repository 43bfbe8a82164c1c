// Two tabs of the game in one browser (two pages of one context, one storage), as a player who
// opens it twice. One plays at a time: the other shows "VELKORAN is open in another tab" and
// runs no frame, so nothing it is handed is stored; "Play here" moves the game over. Each round
// both pages are tapped on the shop's Random box at the same moment, then the other page takes
// over: every purchase the playing page made is in the storage at the end, none lost, none
// made by the page that did not play.
// node two_tabs.mjs [SITE_DIR]
import { resolve } from 'node:path';
import { launch } from './browser.mjs';
import { serveSite } from './server.mjs';

const site = resolve(process.argv[2] || 'build/web');
const ROUNDS = 50;
const SAVE_KEY = 'velkoran/Memoria';
const START_MONEY = 100000000;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

const state = (page) => page.evaluate(() => window.velkoran.state());
const stored = async (page, key) => {
  const text = (await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY)) ?? '';
  const m = new RegExp(`^${key} = ([0-9.]+)$`, 'm').exec(text);
  return m ? Number(m[1]) : 0;
};
const playing = (page) => page.evaluate(() => {
  const card = document.getElementById('other-tab');
  return !card || card.style.display === 'none';
});

// Waits for a condition; a minute without it is a hang.
async function until(page, what, pred) {
  const end = Date.now() + 60000;
  for (;;) {
    if (await pred().catch(() => false)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(20);
  }
}

// The page's game runs frames: its frame count moves on.
async function runs(page, what) {
  const f0 = (await state(page)).dump.frame;
  await until(page, `${what} to run frames`, async () => (await state(page)).dump.frame >= f0 + 3);
}

// Where the Random box tile is, in page pixels.
async function randomTile(page) {
  const s = await state(page);
  const e = s.dump.entities.find((x) => x.kind === 'cajas' && x.fields.box === 1 && x.bbox && x.bbox[0] >= 0 && x.bbox[2] <= 480);
  check(e, 'the Random box tile is on screen');
  const box = s.letterbox;
  const [l, t, r, b] = e.bbox;
  return [box.x + ((l + r) / 2) * box.scale, box.y + ((t + b) / 2) * box.scale];
}

const server = await serveSite(site);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
let status = 0;
try {
  const ctx = await browser.newContext({ viewport: { width: 900, height: 900 } });
  await ctx.addInitScript(([k, money]) => {
    if (!localStorage.getItem(k)) localStorage.setItem(k, `[M]\nMoney = ${money}\n`);
  }, [SAVE_KEY, START_MONEY]);
  const url = `${base}/?no-ads&screen=tienda&seed=1`;
  const a = await ctx.newPage();
  const errors = [];
  a.on('pageerror', (e) => errors.push(String(e)));
  await a.goto(url);
  await until(a, 'the first tab to play', async () => (await state(a)).dump.frame >= 2);
  const b = await ctx.newPage();
  b.on('pageerror', (e) => errors.push(String(e)));
  await b.goto(url);
  await until(b, 'the card in the second tab', async () => !(await playing(b)));
  check(await playing(a), 'the first tab plays on');
  const held = (await state(b))?.dump?.frame ?? 0;
  await runs(a, 'the first tab');
  check(((await state(b))?.dump?.frame ?? 0) === held, 'the second tab runs no frame under its card');

  let [on, off] = [a, b];
  const tile = await randomTile(a);
  for (let round = 1; round <= ROUNDS; ++round) {
    const before = await stored(on, 'b_random_qty');
    // Both tabs tapped at the same moment: only the one that plays may buy.
    await Promise.all([on, off].map(async (p) => {
      await p.mouse.move(tile[0], tile[1]);
      await p.mouse.down();
      await p.waitForTimeout(80);
      await p.mouse.up();
    }));
    await until(on, `purchase ${round}`, async () => (await stored(on, 'b_random_qty')) === before + 1);
    // The other tab takes the game over.
    await off.click('#play-here');
    await until(off, `round ${round}: the tab that took over to play`, () => playing(off));
    await until(on, `round ${round}: the tab that gave way to show the card`, async () => !(await playing(on)));
    await runs(off, 'the tab that took over');
    [on, off] = [off, on];
  }
  // A last look, after the taps have settled: nothing more was bought, nothing lost.
  await runs(on, 'the last tab');
  const boxes = await stored(on, 'b_random_qty');
  const money = await stored(on, 'Money');
  check(boxes === ROUNDS, `${boxes} Random boxes stored after ${ROUNDS} purchases`);
  const price = (START_MONEY - money) / boxes;
  check(Number.isInteger(price) && price > 0, `each purchase took the same price (${START_MONEY - money} for ${boxes})`);
  check(errors.length === 0, `page errors: ${errors.join('; ')}`);
  console.log(`ok   two tabs: ${ROUNDS} same-moment rounds, ${boxes} purchases stored, none lost`);
} catch (e) {
  console.log(`FAIL two tabs: ${e.message}`);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
