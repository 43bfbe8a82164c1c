// Two tabs of the game in one browser (two pages of one context, one storage), as a player who
// opens it twice. One plays at a time: the other shows "VELKORAN is open in another tab" and
// runs no frame, so nothing it is handed is stored; "Play here" moves the game over. Each round
// both pages are tapped on the shop's Random box at the same moment; every purchase a page
// shows ("+1 Random BOX") must be stored (two tabs that both play lose one of two such
// writes), the tab under its card runs no frame, and the tab that takes over shows what was
// stored. Then the tab
// that plays is closed without a word: the other plays on by itself with all of it. The same
// again in a browser without Web Locks (the BroadcastChannel heartbeat).
// node two_tabs.mjs [SITE_DIR]
import { resolve } from 'node:path';
import { launch } from './browser.mjs';
import { serveSite } from './server.mjs';

const site = resolve(process.argv[2] || 'build/web');
const ROUNDS = 50, FALLBACK_ROUNDS = 10;
const SAVE_KEY = 'velkoran/Memoria';
const START_MONEY = 100000000;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

const state = (page) => page.evaluate(() => window.velkoran.state());
// What the page's storage holds, and what the page's own shop shows (the Random tile's count).
const stored = async (page, key) => {
  const text = (await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY)) ?? '';
  const m = new RegExp(`^${key} = ([0-9.]+)$`, 'm').exec(text);
  return m ? Number(m[1]) : 0;
};
const bought = async (page) => ((await state(page))?.texts ?? []).includes('+1 Random BOX');
const shown = async (page) => {
  const e = (await state(page))?.dump?.entities?.find((x) => x.kind === 'cajas' && x.fields.box === 1);
  return e ? e.fields.box_random_qty : null;
};
// "plays", "card" or "asked"; a build without the card has every tab play.
const tab = async (page) => (await state(page))?.tab ?? 'plays';

// Waits for a condition; a minute without it is a hang.
async function until(page, what, pred) {
  const end = Date.now() + 60000;
  for (;;) {
    if (await pred().catch(() => false)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(20);
  }
}

// The page's game runs `n` more frames.
async function runs(page, what, n = 3) {
  const f0 = (await state(page)).dump.frame;
  await until(page, `${what} to run frames`, async () => (await state(page)).dump.frame >= f0 + n);
}

// Page pixels of a point of the field.
async function onPage(page, x, y) {
  const box = (await state(page)).letterbox;
  return [box.x + x * box.scale, box.y + y * box.scale];
}

async function randomTile(page) {
  const e = (await state(page)).dump.entities.find((x) => x.kind === 'cajas' && x.fields.box === 1 && x.bbox && x.bbox[0] >= 0 && x.bbox[2] <= 480);
  check(e, 'the Random box tile is on screen');
  const [l, t, r, b] = e.bbox;
  return onPage(page, (l + r) / 2, (t + b) / 2);
}

// "Play here", tapped where the card draws it, as a player does.
async function playHere(page) {
  const [l, t, r, b] = (await state(page)).play_here;
  const [x, y] = await onPage(page, (l + r) / 2, (t + b) / 2);
  await page.mouse.click(x, y);
}

// Two pages of one context, the first playing, the second as it comes up (its card, or on a
// build without it, playing too).
async function openTwo(ctx, url, errors) {
  const a = await ctx.newPage();
  const b = await ctx.newPage();
  for (const p of [a, b]) p.on('pageerror', (e) => errors.push(String(e)));
  await a.goto(url);
  await until(a, 'the first tab to play', async () => (await state(a))?.dump?.frame >= 2);
  await b.goto(url);
  await until(b, 'the second tab to show its card or play', async () => {
    const s = await state(b);
    return s && (s.tab === 'card' || s.dump.frame >= 2);
  });
  return [a, b];
}

// Both tabs tapped on the Random box at the same moment, `rounds` times, the other tab taking
// over after each. Returns the pages, the one that plays first.
async function sameMomentRounds(label, pages, rounds) {
  let [on, off] = pages;
  const tile = await randomTile(on);
  for (let round = 1; round <= rounds; ++round) {
    const what = `${label} round ${round}`;
    // The last purchase's "+1 Random BOX" has faded from every page that plays.
    for (const p of [on, off])
      if ((await tab(p)) === 'plays') await until(p, `${what}: the last purchase's word to fade`, async () => !(await bought(p)));
    const frames = [(await state(on)).dump.frame, (await state(off)).dump.frame];
    const storedBefore = await stored(on, 'b_random_qty');
    await Promise.all([on, off].map(async (p) => {
      await p.mouse.move(tile[0], tile[1]);
      await p.mouse.down();
      await p.waitForTimeout(80);
      await p.mouse.up();
    }));
    // The taps are through once every page that plays has run a while after them; a page
    // that bought says "+1 Random BOX" for most of a second.
    for (const p of [on, off]) if ((await tab(p)) === 'plays') await runs(p, 'a page after the taps', 10);
    const ran = [(await state(on)).dump.frame > frames[0], (await state(off)).dump.frame > frames[1]];
    const seen = [ran[0] && (await bought(on)), ran[1] && (await bought(off))].map(Number);
    // Both pages' views of the storage agree once the last store has reached both.
    await until(on, `${what}: the storage to settle`, async () =>
      (await stored(on, 'b_random_qty')) === (await stored(off, 'b_random_qty')));
    const gained = (await stored(on, 'b_random_qty')) - storedBefore;
    check(gained === seen[0] + seen[1],
          `${what}: ${seen[0] + seen[1]} purchases seen bought (${seen.join(' + ')}), ${gained} stored: a purchase lost`);
    check(!ran[1], `${what}: the tab under its card ran frames`);
    check(seen[0] === 1, `${what}: the tab that plays bought ${seen[0]} boxes`);
    // The other tab takes the game over, and shows what is stored.
    await playHere(off);
    await until(off, `${what}: the tab that took over to play`, async () => (await tab(off)) === 'plays');
    await until(on, `${what}: the tab that gave way to show the card`, async () => (await tab(on)) !== 'plays');
    await runs(off, 'the tab that took over');
    const count = await stored(off, 'b_random_qty');
    check((await shown(off)) === count, `${what}: the tab that took over shows ${await shown(off)} boxes, ${count} stored`);
    [on, off] = [off, on];
    if (process.env.VERBOSE) console.log(`${what} ok`);
  }
  return [on, off];
}

// The tab that plays goes without a word: the other plays on by itself, with everything
// stored, and what it buys is stored.
async function closedWithoutAWord(label, [on, off], expected) {
  await on.close();
  await until(off, `${label}: the tab left to play by itself`, async () => (await tab(off)) === 'plays');
  await runs(off, 'the tab left');
  check((await shown(off)) === expected, `${label}: the tab left shows ${await shown(off)} boxes, ${expected} bought`);
  const tile = await randomTile(off);
  await off.mouse.click(tile[0], tile[1]);
  await until(off, `${label}: a purchase in the tab left`, async () => (await stored(off, 'b_random_qty')) === expected + 1);
}

// Another page of the site takes the lock by force (steal): the tab that played stops at once
// and shows its card; once that page is gone, the tab plays on.
async function stolen(label, page, ctx, base) {
  const thief = await ctx.newPage();
  await thief.goto(`${base}/manifest.webmanifest`);
  await thief.evaluate(() => {
    navigator.locks.request('velkoran-play', { steal: true }, () => new Promise(() => {}));
  });
  await until(page, `${label}: the card in the tab whose lock was taken`, async () => (await tab(page)) === 'card');
  const held = (await state(page)).dump.frame;
  await page.waitForTimeout(500);
  check((await state(page)).dump.frame === held, `${label}: the tab whose lock was taken runs frames`);
  await thief.close();
  await until(page, `${label}: the tab to play again once the lock is free`, async () => (await tab(page)) === 'plays');
  await runs(page, 'the tab back');
}

async function context(browser, { locks }) {
  const ctx = await browser.newContext({ viewport: { width: 900, height: 900 } });
  await ctx.addInitScript(([k, money, locks]) => {
    if (!locks) Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true });
    if (!localStorage.getItem(k)) localStorage.setItem(k, `[M]\nMoney = ${money}\n`);
  }, [SAVE_KEY, START_MONEY, locks]);
  return ctx;
}

const server = await serveSite(site);
const base = `http://127.0.0.1:${server.address().port}`;
// Both tabs in sight at once, as two windows side by side: headless chromium otherwise runs
// the frames of the page in front alone at full rate (the other's at one a second).
const browser = await launch({ extraArgs: ['--disable-frame-rate-limit'] });
const url = `${base}/?no-ads&screen=tienda&seed=1`;
let status = 0;
try {
  const errors = [];
  for (const [label, locks, rounds] of [['web locks', true, ROUNDS], ['no web locks', false, FALLBACK_ROUNDS]]) {
    const ctx = await context(browser, { locks });
    const pages = await openTwo(ctx, url, errors);
    if ((await tab(pages[1])) === 'card') {
      const held = (await state(pages[1])).dump.frame;
      await runs(pages[0], 'the first tab');
      check((await state(pages[1])).dump.frame === held, `${label}: the second tab runs no frame under its card`);
    }
    const last = await sameMomentRounds(label, pages, rounds);
    // Nothing more was bought after the taps settled, nothing lost, one price each time.
    await runs(last[0], 'the last tab');
    const boxes = await stored(last[0], 'b_random_qty');
    const money = await stored(last[0], 'Money');
    check(boxes === rounds, `${label}: ${boxes} Random boxes stored after ${rounds} purchases`);
    const price = (START_MONEY - money) / boxes;
    check(Number.isInteger(price) && price > 0, `${label}: each purchase took the same price (${START_MONEY - money} for ${boxes})`);
    if (locks) {
      await closedWithoutAWord(label, last, rounds);
      await stolen(label, last[1], ctx, base);
    }
    console.log(`ok   two tabs (${label}): ${rounds} same-moment rounds, ${boxes} purchases stored, none lost` +
                (locks ? '; the tab left after a close plays on with all of it; a stolen lock stops it' : ''));
    await ctx.close();
  }
  check(errors.length === 0, `page errors: ${errors.join('; ')}`);
} catch (e) {
  console.log(`FAIL two tabs: ${e.message}`);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
