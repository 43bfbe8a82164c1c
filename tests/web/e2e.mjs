// The web build in a real browser: Debian's chromium, a phone (390x844, touch, device scale 3)
// and a desktop with the keyboard, against the site served on 127.0.0.1 by this test.
// node e2e.mjs [SITE_DIR] [SHOT_DIR]; each step leaves a screenshot SHOT_DIR/<context>-<n>-<step>.png.
//
// Each context runs one list of steps, a player's way through the game: from the menu to a
// level and back, the shop, the inventory, the options and the guide, EXIT, a full storage.
// A step reads the game's state back through the page's exported velkoran.state() (the same
// dump as the desktop's --dump) and taps buttons where the game says they are.
import { mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launch } from './browser.mjs';
import { serveSite } from './server.mjs';

const site = resolve(process.argv[2] || 'build/web');
const shots = resolve(process.argv[3] || 'build/web-e2e');
mkdirSync(shots, { recursive: true });
// Only this run's pictures: the ones of an earlier run with other steps would mislead.
for (const f of readdirSync(shots)) if (/^(phone|desktop)-.*\.png$/.test(f)) rmSync(join(shots, f));

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// Every wait is a guard against a hang, never a stopwatch: a loaded two-core machine slows the
// page without failing it. A wait fails when nothing has moved for a minute (the game's frames,
// the art worker's count, the samples sent to the sound device), or when the game's own clock
// has run `frames` frames (a minute of play unless told) without the thing waited for.
const STILL_MS = 60000;
const FRAMES = 3600;
const moving = (s) => `${s.dump.frame}/${s.art_from_worker ?? 0}/${s.audio?.pushed ?? 0}`;
// The art worker's waits last as long as its count still rises; its first picture waits for
// the worker's own copy of the program to start, which a loaded machine takes its time over.
const ART = { frames: Infinity, progress: (s) => `${s.art_from_worker ?? 0}/${s.art_scale}`, stillMs: 2 * STILL_MS };
// A browser call that answers no faster on a loaded machine, guarded against a hang.
const ACTION_MS = 2 * STILL_MS;
async function within(what, promise, ms = ACTION_MS) {
  let timer;
  const late = new Promise((_, fail) => { timer = setTimeout(() => fail(new Error(`timed out waiting for ${what}`)), ms); });
  try {
    return await Promise.race([promise, late]);
  } finally {
    clearTimeout(timer);
  }
}

// The round pause button (frame 0 pause, 1 resume), the one of the flight's buttons on screen.
const isPauseButton = (e) => e.kind === 'boton_p' && (e.frame === 0 || e.frame === 1) && e.x < 480;

// What a step has at hand.
class Driver {
  constructor(name, page, cdp, touch) {
    Object.assign(this, { name, page, cdp, touch, shot: 0 });
  }
  state() {
    return this.page.evaluate(() => window.velkoran.state());
  }
  async frame() {
    return (await this.state()).dump.frame;
  }
  ship(s) {
    return s.dump.entities.find((e) => e.kind === 'ship_1');
  }
  async waitFor(what, pred, { frames = FRAMES, progress = moving, stillMs = STILL_MS } = {}) {
    let first = null, mark = null, moved = Date.now();
    for (;;) {
      const s = await this.state().catch(() => null);
      if (s && (await pred(s))) return s;
      const now = Date.now();
      if (s) {
        first ??= s.dump.frame;
        const p = progress(s);
        if (p !== mark) [mark, moved] = [p, now];
        if (s.dump.frame - first > frames) throw new Error(`no ${what} within ${frames} frames`);
      }
      if (now - moved > stillMs) throw new Error(`timed out waiting for ${what}: nothing moved for ${stillMs / 1000} s`);
      await this.page.waitForTimeout(50);
    }
  }
  // A press lasts its time and at least two of the game's frames, however slow they come.
  async hold(holdMs) {
    const from = await this.frame().catch(() => null);
    await this.page.waitForTimeout(holdMs);
    // (A press that ends the game, as EXIT's does, stands it still at once.)
    if (from !== null) await this.waitFor('two frames under the press', (s) => s.dump.frame >= from + 2 || s.ended);
  }
  // Frames run by the game's clock, not the page's.
  async waitFrames(n) {
    const start = await this.frame();
    return this.waitFor(`${n} frames`, (s) => s.dump.frame >= start + n);
  }
  // A press held for a few frames at a logical position (x of 480, y of 854): a finger on the
  // phone, the mouse on the desktop.
  async press(x, y, holdMs = 120) {
    const box = (await this.state()).letterbox;
    const px = box.x + x * box.scale, py = box.y + y * box.scale;
    if (this.touch) {
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py, id: 1 }] });
      await this.hold(holdMs);
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } else {
      await this.page.mouse.move(px, py);
      await this.page.mouse.down();
      await this.hold(holdMs);
      await this.page.mouse.up();
    }
  }
  // Taps the middle of an entity the game reports (by its bounding box), never a fixed spot.
  async tapEntity(what, pred) {
    const s = await this.state();
    const e = s.dump.entities.find(pred);
    check(e && e.bbox, `${what} is on screen`);
    const [l, t, r, b] = e.bbox;
    await this.press((l + r) / 2, (t + b) / 2, 80);
  }
  pauseButton(s) {
    return s.dump.entities.find(isPauseButton);
  }
  async key(code, holdMs = 120) {
    await this.page.keyboard.down(code);
    await this.hold(holdMs);
    await this.page.keyboard.up(code);
  }
  async setHidden(hidden) {
    await this.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }
  async screenshot(step) {
    const file = `${shots}/${this.name}-${String(++this.shot).padStart(2, '0')}-${step}.png`;
    await this.page.screenshot({ path: file });
  }
}

// A page opened without ?seed= draws a fresh seed, and with it the house ads' network timing:
// the steps run under seed 1 unless their address names one, so every run of the test is the
// same; `fresh` leaves the seed to the page.
// One tab of the game plays at a time: a page opened beside another shows "VELKORAN is open in
// another tab" until its "Play here" moves the game to it, and the first page takes the game
// back the same way once the other has gone.
async function playHere(t) {
  // The card comes as soon as the page learns another tab plays: wait for the page's own first
  // frame or its card. (The two-tab test taps the card's button as a player; here its button
  // for the keyboard is enough, and never a tap that could land on the game.)
  const away = (s) => s.tab === 'card' || s.tab === 'asked';
  await t.waitFor('a first frame or the card', (s) => s.dump.frame >= 2 || away(s));
  const tab = (await t.state()).tab;
  if (tab !== 'card' && tab !== 'asked') return;
  if (tab === 'card') await t.page.evaluate(() => document.getElementById('play-here').click());
  // What is touched before the game has come over is no play: wait for it.
  await t.waitFor('the game in this tab', (s) => s.tab === 'plays', { progress: () => true });
}

async function open(t, url, { fresh = false } = {}) {
  if (!fresh && !/[?&]seed=/.test(url)) url += (url.includes('?') ? '&' : '?') + 'seed=1';
  await t.page.goto(url);
  await playHere(t);
  await t.waitFor('the first frame', (s) => s.dump.frame >= 2, { stillMs: 2 * STILL_MS });
  return t.page.evaluate(() => window.velkoran.firstFrameMs);
}

// Moves one lane with the context's own input and checks the ship got there.
async function changeLane(t, dir, act) {
  const before = t.ship(await t.state()).x;
  await act();
  const s = await t.waitFor(`the ship to move ${dir}`, (s) => {
    const x = t.ship(s)?.x;
    return x !== undefined && (dir === 'right' ? x > before + 60 : x < before - 60);
  });
  return t.ship(s).x;
}

// The lane lesson's words on this profile.
const laneLesson = (t) => (t.touch ? 'Hold to change lane' : 'Hold Left or Right\nto change lane');

// The save file's place in localStorage.
const SAVE_KEY = 'velkoran/Memoria';

// A text button of the menu-type screens by its label.
const button = (texto) => (e) => e.kind === 'boton_menu' && e.fields.texto === texto;
// On screen: the entity's box lies within the 480 x 854 screen (parked items wait off it).
const onScreen = (e) => e.bbox && e.bbox[0] >= 0 && e.bbox[2] <= 480 && e.bbox[1] >= 0 && e.bbox[3] <= 854;

// Taps a menu button and waits for the screen it leads to.
async function tapTo(t, texto, screen) {
  await t.tapEntity(`"${texto}"`, button(texto));
  return t.waitFor(`the ${screen} screen`, (s) => s.dump.screen === screen);
}

// The first tap on a page: FLIGHT, which both opens the level pages and lets sound play.
async function firstTapUnlocksSound(t) {
  await tapTo(t, 'FLIGHT', 'niveles');
  const s = await t.waitFor('the sound to unlock', (s) => s.audio.unlocked);
  // A finger's lift arrives as pointerup, then touchend: either is the gesture (never
  // touchstart, which browsers do not count). A mouse click's is pointerup.
  const gestures = t.touch ? ['pointerup', 'touchend'] : ['pointerup'];
  check(gestures.includes(s.audio.unlockedBy), `sound unlocked by ${s.audio.unlockedBy}`);
  check(s.audio.state === 'running', `audio context ${s.audio.state}`);
  check(s.audio.mixedBy === (t.mixedBy || 'worker'), `sound mixed by the ${s.audio.mixedBy}`);
  // The menu's music reaches the device: samples flow and they are not silence.
  return t.waitFor('sound to be heard', (s) => s.audio.pushed > 0 && s.audio.level > 0.01);
}

// --- the whole page, whatever its shape ---------------------------------------------------

// What the canvas shows around the field, read from its own pixels: the field's rectangle, and
// for each band beyond it (above and below, or at the sides) its commonest colour, the
// commonest colour of as wide a strip just inside the field, and whether anything in the band
// is clearly brighter than its own sky (a star: the band is no flat colour).
async function readBands() {
  const c = document.getElementById('canvas');
  const st = window.velkoran.state();
  // What is on the screen, from whichever canvas paints it (the worker's, or the page's while
  // the worker starts).
  const shot = await window.velkoran.pixels();
  const store = window.velkoran.store();
  // Canvas pixels to a CSS pixel (the device's ratio, or less where the page caps it).
  const b = st.letterbox, dpr = shot.w / (c.clientWidth || innerWidth);
  const fx = Math.round(b.x * dpr), fy = Math.round(b.y * dpr);
  const fw = Math.round(480 * b.scale * dpr), fh = Math.round(854 * b.scale * dpr);
  const look = (x, y, w, h) => {
    x = Math.max(0, Math.floor(x)); y = Math.max(0, Math.floor(y));
    w = Math.min(shot.w - x, Math.floor(w)); h = Math.min(shot.h - y, Math.floor(h));
    if (w <= 0 || h <= 0) return null;
    const d = [];
    for (let row = y; row < y + h; row++) d.push(shot.data.subarray((row * shot.w + x) * 4, (row * shot.w + x + w) * 4));
    const count = new Map();
    let top = 0;
    for (const part of d)
      for (let i = 0; i < part.length; i += 4) {
        const k = (part[i] >> 2) << 12 | (part[i + 1] >> 2) << 6 | (part[i + 2] >> 2);
        count.set(k, (count.get(k) || 0) + 1);
      }
    let best = 0, n = 0;
    for (const [k, v] of count) if (v > n) { best = k; n = v; }
    const sky = [(best >> 12) << 2, ((best >> 6) & 63) << 2, (best & 63) << 2];
    for (const part of d)
      for (let i = 0; i < part.length; i += 4) top = Math.max(top, part[i] + part[i + 1] + part[i + 2] - sky[0] - sky[1] - sky[2]);
    return { sky, brighter: top, share: n / (w * h) };
  };
  const bands = [];
  const m = 2 * dpr; // keep off the edge itself, where a shake may reach
  if (fy > 4 * dpr) {
    bands.push({ where: 'above', band: look(0, 0, shot.w, fy - m), inside: look(fx, fy + m, fw, fy - m) });
    bands.push({ where: 'below', band: look(0, fy + fh + m, shot.w, shot.h - fy - fh - m),
                 inside: look(fx, fy + fh - (shot.h - fy - fh), fw, shot.h - fy - fh - m) });
  }
  if (fx > 4 * dpr) {
    bands.push({ where: 'left', band: look(0, 0, fx - m, shot.h), inside: look(fx + m, 0, fx - m, shot.h) });
    bands.push({ where: 'right', band: look(fx + fw + m, 0, shot.w - fx - fw - m, shot.h),
                 inside: look(fx + fw - (shot.w - fx - fw), 0, shot.w - fx - fw - m, shot.h) });
  }
  const r = c.getBoundingClientRect();
  const turn = document.getElementById('turn');
  const tr = turn.getBoundingClientRect();
  return {
    canvas: [r.left, r.top, r.width, r.height], viewport: [innerWidth, innerHeight],
    store, shot: [shot.w, shot.h], dpr, field: [b.x, b.y, 480 * b.scale, 854 * b.scale], bands,
    hint: getComputedStyle(turn).display !== 'none' ? [tr.left, tr.top, tr.width, tr.height] : null,
    hintText: turn.textContent.trim(),
  };
}

// The canvas covers the page, and every band beyond the field is the field's own sky with its
// stars (read over a few seconds: a thin band may lack a star for a moment).
async function checkFilled(t, what) {
  await t.waitFrames(3);
  const starry = new Set();
  const first = await t.frame();
  let mark = first, moved = Date.now();
  for (;;) {
    // A page just turned or resized may show a picture or two of its old shape first: a
    // reading that fails is taken again, and the last one's fault is the test's.
    let fault = null;
    const r = await within('the picture', t.page.evaluate(readBands));
    try {
      check(r.canvas[0] === 0 && r.canvas[1] === 0 && r.canvas[2] === r.viewport[0] && r.canvas[3] === r.viewport[1],
            `${what}: the canvas ${r.canvas} covers the ${r.viewport} page`);
      check(r.shot[0] === r.store[0] && r.shot[1] === r.store[1], `${what}: the picture read back is ${r.shot}, the canvas ${r.store}`);
      check(r.dpr >= 1 && Math.abs(r.store[1] - r.viewport[1] * r.dpr) <= 1,
            `${what}: the canvas's ${r.store} pixels cover the page evenly`);
      check(r.bands.length === 2, `${what}: two bands beyond the ${r.field} field in a ${r.viewport} page`);
      for (const b of r.bands) {
        check(b.band && b.inside, `${what}: the band ${b.where} is there`);
        const off = Math.max(...b.band.sky.map((v, i) => Math.abs(v - b.inside.sky[i])));
        check(off <= 12, `${what}: the band ${b.where} is ${b.band.sky}, the field's sky ${b.inside.sky}`);
      }
      for (const b of r.bands) if (b.band.brighter > 150) starry.add(b.where);
      if (starry.size === r.bands.length) return r;
      fault = new Error(`${what}: no stars in the band(s) ${r.bands.map((b) => b.where).filter((w) => !starry.has(w))}`);
    } catch (e) {
      fault = e;
    }
    const f = await t.frame();
    if (f !== mark) [mark, moved] = [f, Date.now()];
    if (f - first > FRAMES || Date.now() - moved > STILL_MS) throw fault;
    await t.page.waitForTimeout(150);
  }
}

// The page in the shapes a player holds it in, each filled edge to edge; sideways on a phone the
// field stands at the full height with a hint to turn it (never on a desktop).
const shapes = {
  phone: [
    { name: '390x844', size: { width: 390, height: 844 } },
    { name: 'landscape', size: { width: 844, height: 390 }, hint: true },
    { name: '412x915', size: { width: 412, height: 915 } },
  ],
  desktop: [
    { name: '1280x800', size: { width: 1280, height: 800 } },
    { name: '600x960', size: { width: 600, height: 960 } },
  ],
};

// E2E_ONLY=race,flight runs those steps alone (when working on them; CI runs every step).
const only = process.env.E2E_ONLY ? process.env.E2E_ONLY.split(',') : null;

const steps = [
  {
    name: 'menu',
    run: async (t, base) => {
      // The page as a player opens it: no parameters, the main menu.
      const first = await open(t, `${base}/`);
      const s = await t.state();
      check(s.dump.screen === 'menu', `starts on the menu, not ${s.dump.screen}`);
      const labels = s.dump.entities.filter((e) => e.kind === 'boton_menu' && onScreen(e)).map((e) => e.fields.texto);
      check(['FLIGHT', 'INVENTORY', 'SHOP', 'Options', 'EXIT'].every((l) => labels.includes(l)), `menu buttons ${labels}`);
      // How soon is the web budget's to measure (bench/web_budget.mjs), on a quiet machine.
      check(first !== null, 'the first frame is timed');
      // The worker paints, on the canvas the player sees, from a moment after the start (once
      // its copy of the program has started: two minutes of play at most).
      await t.waitFor('the worker to paint', () => t.page.evaluate(() => window.velkoran.paintedBy() === 'worker'),
                      { frames: 2 * FRAMES });
      // The page's canvas takes the size of the worker's picture when the compositor has it,
      // a moment after the worker painted.
      await t.waitFor('the canvas to take the picture\'s size', () => t.page.evaluate(() => {
        const c = document.getElementById('canvas'), st = window.velkoran.store();
        return c.width === st[0] && c.height === st[1];
      })).catch(() => {});
      const size = await t.page.evaluate(() => {
        const c = document.getElementById('canvas'), st = window.velkoran.store();
        return [st[0], st[1], c.clientWidth, c.clientHeight, devicePixelRatio, c.width, c.height];
      });
      check(size[5] === size[0] && size[6] === size[1], `the canvas shows the worker's ${size[0]}x${size[1]} picture, not ${size[5]}x${size[6]}`);
      const ratio = Math.min(size[4], 2); // at most two device pixels to a CSS pixel
      check(size[0] === Math.round(size[2] * ratio) && size[1] === Math.round(size[3] * ratio),
            `canvas backing store ${size[0]}x${size[1]} is CSS size x min(devicePixelRatio, 2)`);
      check(s.audio && !s.audio.unlocked, 'sound waits for a gesture');
      await checkFilled(t, 'the menu');
      await t.waitFor('art from the worker', (s) => s.art_from_worker > 20, ART);
      // All the art made, the worker is ended (its copy of the program with it).
      await t.waitFor('the art worker to end', () => t.page.evaluate(
        () => window.velkoran.artWorkersEnded() === 1 && !window.velkoran.artWorkerRunning()), ART);
    },
  },
  {
    name: 'new-scale-after-the-art-worker',
    run: async (t) => {
      // A shape of the page that needs the art at another scale, after the art worker ended: a
      // worker makes the new art and ends in turn, and the page shows it; then back.
      const start = t.page.viewportSize();
      const other = t.touch ? { width: 844, height: 390 } : { width: 600, height: 960 };
      const scale = (await t.state()).art_scale;
      const made = (await t.state()).art_from_worker;
      try {
        await t.page.setViewportSize(other);
        const s = await t.waitFor('the art at the new scale', (s) => s.art_scale !== scale && s.art_from_worker > made + 20, ART);
        await checkFilled(t, `the menu at ${other.width}x${other.height}`);
        await t.waitFor('the second art worker to end', () => t.page.evaluate(() => window.velkoran.artWorkersEnded() === 2), ART);
        check(s.art_scale !== scale, `the art scale moved from ${scale}`);
        await t.screenshot('new-scale');
      } finally {
        await t.page.setViewportSize(start);
      }
      await t.waitFor('the art at the first scale again', (s) => s.art_scale === scale);
      await checkFilled(t, 'the menu back at its first shape');
    },
  },
  {
    name: 'level-page',
    run: async (t) => {
      const s = await firstTapUnlocksSound(t);
      const levels = s.dump.entities.filter((e) => /^Level \d+$/.test(e.fields?.texto ?? '') && onScreen(e));
      check(levels.map((e) => e.fields.texto).join() === 'Level 1,Level 2,Level 3,Level 4,Level 5',
            `the first page holds levels 1-5: ${levels.map((e) => e.fields.texto)}`);
      check(s.dump.entities.filter((e) => e.kind === 'in').length === 5, 'a poster beside each level');
    },
  },
  {
    name: 'fills-the-screen',
    run: async (t, base) => {
      // A flight of its own (invincible, so it lasts), in each shape of the page in turn.
      const page = await t.page.context().newPage();
      const other = new Driver(`${t.name}-shape`, page, await page.context().newCDPSession(page), t.touch);
      const start = page.viewportSize();
      try {
        await open(other, `${base}/?level=1&invincible&seed=3`);
        for (const shape of shapes[t.name]) {
          await page.setViewportSize(shape.size);
          // Turned sideways, the phone paused the flight; upright again it waits paused. The
          // flight goes on before the picture is read, so the field and the sky beyond it move
          // (a still field is the pause test's).
          if (!shape.hint && (await other.state()).dump.state.pausa === 1) {
            await other.tapEntity('the resume button', (e) => isPauseButton(e) && e.frame === 1);
            await other.waitFor('the flight to go on', (s) => s.dump.state.pausa === 0);
          }
          const r = await checkFilled(other, `the flight at ${shape.name}`);
          if (shape.hint) {
            check(r.hint !== null, `a phone held sideways (${shape.name}) shows the hint`);
            check(r.hintText === 'Turn your phone upright', `the hint says "${r.hintText}"`);
            const [hx, hy, hw, hh] = r.hint, [fx, fy, fw, fh] = r.field;
            check(hx + hw / 2 > fx && hx + hw / 2 < fx + fw && hy + hh / 2 > fy && hy + hh / 2 < fy + fh,
                  `the hint ${r.hint} lies over the field ${r.field}`);
            check(Math.abs(r.field[3] - shape.size.height) < 1, `sideways the field is the page's full height`);
          } else {
            check(r.hint === null, `no hint at ${shape.name} on the ${t.name}`);
          }
          // A touch beyond the field acts at its nearest edge: the lane halves reach the page's
          // edges (the far left of a wide page moves the ship left).
          if (shape.name === shapes[t.name][shapes[t.name].length - 1].name) {
            const s = await other.state();
            const b = s.letterbox;
            const x0 = other.ship(s).x;
            // A press at the page's own left edge, beyond the field where the page is wider.
            const css = { x: 2, y: b.y + 450 * b.scale };
            await other.press((css.x - b.x) / b.scale, (css.y - b.y) / b.scale);
            await other.waitFor('the ship to move left from the page edge', (s) => other.ship(s).x < x0 - 60 || x0 < 100);
          }
          await other.screenshot(`filled-${shape.name}`);
        }
      } finally {
        await page.setViewportSize(start);
        await page.close();
        await playHere(t);
        await t.page.bringToFront();
      }
    },
  },
  {
    name: 'a-hit-is-felt',
    run: async (t, base) => {
      if (!t.touch) return; // a desktop browser has no vibration to count
      // Every hit of the main run so far buzzed once; a page whose player asked the system for
      // reduced motion is hit without a buzz.
      const page = await t.page.context().newPage();
      await page.emulateMedia({ reducedMotion: 'reduce' });
      const other = new Driver(`${t.name}-still`, page, await page.context().newCDPSession(page), t.touch);
      try {
        await open(other, `${base}/?level=1&seed=5`);
        // The picture of the very frame the hit lands on (the flash lasts a fifth of a second,
        // less than a page screenshot takes): read from the canvas as the page paints it.
        // Left alone on level 1 the ship is hit within seconds: a minute of play is plenty.
        const picture = await page.evaluate(([frames, stillMs]) => new Promise((resolve) => {
          let first = null, mark = null, moved = performance.now();
          const tick = () => {
            const st = window.velkoran.state();
            const f = st ? st.dump.frame : null;
            first ??= f;
            if (f !== mark) [mark, moved] = [f, performance.now()];
            if (st && st.dump.state.vidas < 3) resolve(window.velkoran.picture());
            else if ((f !== null && f - first > frames) || performance.now() - moved > stillMs) resolve(null);
            else requestAnimationFrame(tick);
          };
          tick();
        }), [FRAMES, STILL_MS]);
        check(picture, `a hit within ${FRAMES} frames`);
        writeFileSync(`${shots}/${t.name}-hit-flash.png`, Buffer.from(picture.split(',')[1], 'base64'));
        const s = await other.state();
        await other.waitFrames(5);
        const buzzes = await page.evaluate(() => window.buzzes.length);
        check(buzzes === 0, `reduced motion: ${buzzes} vibrations`);
        check(s.dump.state.vidas === 2, 'one hit');
      } finally {
        await page.close();
        await playHere(t);
        await t.page.bringToFront();
      }
    },
  },
  {
    name: 'turning-the-phone-pauses',
    run: async (t, base) => {
      if (!t.touch) return; // a desktop window of any shape is no phone held sideways
      // A flight of its own (invincible, so it lasts), turned sideways and back.
      const page = await t.page.context().newPage();
      const other = new Driver(`${t.name}-turned`, page, await page.context().newCDPSession(page), t.touch);
      const start = page.viewportSize();
      try {
        await open(other, `${base}/?level=1&invincible&seed=3`);
        await other.waitFrames(30);
        check((await other.state()).dump.state.pausa === 0, 'the run is under way');
        await page.setViewportSize({ width: start.height, height: start.width });
        const s = await other.waitFor('the run to pause sideways', (s) => s.dump.state.pausa === 1);
        check(other.pauseButton(s).frame === 1, 'sideways, the pause button offers to resume');
        await other.waitFrames(20);
        await other.screenshot('sideways-paused');
        await page.setViewportSize(start);
        const up = await other.waitFrames(30);
        check(up.dump.state.pausa === 1, 'upright again, the run waits paused');
        check(up.dump.entities.some((e) => e.kind === 'pause' && onScreen(e)), 'with the pause menu showing');
        check(other.pauseButton(up).frame === 1, 'and the pause button offering to resume');
        await other.screenshot('upright-paused');
        await other.tapEntity('the resume button', (e) => isPauseButton(e) && e.frame === 1);
        await other.waitFor('the run to go on', (s) => s.dump.state.pausa === 0);
      } finally {
        await page.close();
        await playHere(t);
        await t.page.bringToFront();
      }
    },
  },
  {
    name: 'first-flight-lesson',
    run: async (t, base) => {
      // No level is finished yet: the first flight teaches, in the words of the controls at hand
      // (a phone's touch screen, the desktop's keys). A flight of its own, so the main run keeps
      // its timing.
      const page = await t.page.context().newPage();
      const other = new Driver(`${t.name}-lesson`, page, await page.context().newCDPSession(page), t.touch);
      try {
        await open(other, `${base}/?level=1&invincible&seed=3`);
        await other.waitFor('the lesson', (s) => s.texts.includes(laneLesson(t)));
        await other.waitFrames(25);
        await other.screenshot('lesson');
        await changeLane(other, 'right', () => (t.touch ? other.press(400, 450) : other.key('ArrowRight')));
        await other.waitFor('the lane lesson to fade once a lane is changed', (s) => !s.texts.includes(laneLesson(t)));
        // Once the accelerate button is usable (after 5 s) its word comes, until it is used.
        const speed = t.touch ? 'Speed' : 'Up: Speed';
        await other.waitFor('the word on the accelerate button', (s) => s.texts.includes(speed), { frames: 900 });
        await other.screenshot('lesson-speed');
      } finally {
        await page.close();
        await playHere(t);
        await t.page.bringToFront();
      }
    },
  },
  {
    name: 'sound-without-worklet',
    run: async (t, base) => {
      // Where a worklet is not allowed (plain http on a LAN address) the ScriptProcessorNode
      // plays the same samples. A page of its own, with the worklet taken away.
      const page = await t.page.context().newPage();
      await page.addInitScript(() => {
        Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', { get: () => undefined });
      });
      const other = new Driver(`${t.name}-noworklet`, page, await page.context().newCDPSession(page), t.touch);
      await open(other, `${base}/`);
      const s = await firstTapUnlocksSound(other);
      check(s.audio.mode === 'script-processor', `sound through ${s.audio.mode}`);
      await page.close();
      await playHere(t);
      await t.page.bringToFront();
      const w = await t.state();
      check(w.audio.mode === 'worklet', `the first page plays through ${w.audio.mode}`);
    },
  },
  {
    name: 'without-workers',
    run: async (t, base) => {
      // A browser that cannot start workers: the page paints every frame, makes the art and
      // mixes the sound itself, and the player sees and hears the same game.
      const page = await t.page.context().newPage();
      await page.addInitScript(() => {
        delete window.Worker;
      });
      const other = new Driver(`${t.name}-noworkers`, page, await page.context().newCDPSession(page), t.touch);
      other.mixedBy = 'page';
      try {
        await open(other, `${base}/`);
        await checkFilled(other, 'the menu without workers');
        check(await page.evaluate(() => window.velkoran.paintedBy()) === 'page', 'painted by the page');
        await firstTapUnlocksSound(other);
        await other.screenshot('without-workers');
      } finally {
        await page.close();
        await playHere(t);
        await t.page.bringToFront();
      }

    },
  },
  {
    name: 'flight',
    run: async (t) => {
      // From here to the end panel the run's steps follow one another with no other page
      // between them: left alone the ship is lost within seconds, and a loaded machine's other
      // pages would use those seconds up.
      const s = await tapTo(t, 'Level 1', 'n1');
      check(s.dump.state.nivel === 1, `flying level ${s.dump.state.nivel}`);
      await t.waitFor('the ship', (s) => t.ship(s));
    },
  },
  {
    name: 'lane-right',
    run: async (t) => {
      await changeLane(t, 'right', () => (t.touch ? t.press(400, 450) : t.key('ArrowRight')));
    },
  },
  {
    name: 'lane-left',
    run: async (t) => {
      await changeLane(t, 'left', () => (t.touch ? t.press(80, 450) : t.key('ArrowLeft')));
    },
  },
  {
    name: 'hidden-page-pauses',
    run: async (t) => {
      await t.setHidden(true);
      const a = await t.waitFor('the page to count as hidden', (s) => s.hidden);
      await t.page.waitForTimeout(400);
      const b = await t.state();
      check(b.dump.frame === a.dump.frame, `frames ran while hidden: ${a.dump.frame} -> ${b.dump.frame}`);
      await t.setHidden(false);
      const s = await t.waitFrames(5);
      check(s.dump.state.pausa === 1, 'the run came back paused');
      check(t.pauseButton(s).frame === 1, 'the pause button offers to resume');
    },
  },
  {
    name: 'resume-by-touch',
    run: async (t) => {
      await t.tapEntity('the resume button', (e) => isPauseButton(e) && e.frame === 1);
      await t.waitFor('the run to go on', (s) => s.dump.state.pausa === 0);
    },
  },
  {
    name: 'pause',
    run: async (t) => {
      await t.waitFrames(10);
      await t.tapEntity('the pause button', (e) => isPauseButton(e) && e.frame === 0);
      const s = await t.waitFor('the run to pause', (s) => s.dump.state.pausa === 1);
      const f = s.dump.frame;
      const later = await t.waitFrames(20);
      check(t.ship(later).y === t.ship(s).y && later.dump.frame > f, 'frames go on, the run stands');
      check(later.dump.entities.some((e) => e.kind === 'pause' && onScreen(e)), 'the pause panel shows');
      await t.screenshot('paused');
      await t.tapEntity('the resume button', (e) => isPauseButton(e) && e.frame === 1);
      await t.waitFor('the run to go on', (s) => s.dump.state.pausa === 0);
    },
  },
  {
    name: 'end-panel',
    run: async (t) => {
      // Left alone on level 1 the ship is hit three times within a few seconds.
      // The third hit takes the last life; the ship goes on the next frame.
      await t.waitFor('the run to be lost', (s) => s.dump.state.vidas === 0 && !t.ship(s));
      if (t.touch) {
        const buzzes = await t.page.evaluate(() => window.buzzes);
        check(buzzes.length >= 3 && buzzes.every((ms) => ms > 0 && ms <= 200), `a short vibration for each hit: ${buzzes}`);
      }
      // The end panel offers the level list (frame 2) and a restart (frame 3).
      await t.waitFor('the end panel', (s) =>
        [2, 3].every((f) => s.dump.entities.some((e) => e.kind === 'boton_p' && e.frame === f && onScreen(e))));
      await t.waitFor('the word that a lost run banks nothing', (s) => s.texts.includes('Points are banked only when you finish'));
      await t.waitFrames(30);
      await t.screenshot('lost-run');
    },
  },
  {
    name: 'end-panel-to-level-page',
    run: async (t) => {
      await t.tapEntity('the level-list button', (e) => e.kind === 'boton_p' && e.frame === 2 && onScreen(e));
      await t.waitFor('the level pages', (s) => s.dump.screen === 'niveles');
      await tapTo(t, 'Back', 'menu');
    },
  },
  {
    name: 'save-survives-reload',
    run: async (t, base) => {
      // What the game stored so far, or else a save as another copy of the game would leave
      // it: the fifth ship chosen. Either way it must outlive a reload untouched.
      let saved = await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      if (saved === null) {
        saved = '[Memoria]\nselected_ship = 1005\n';
        await t.page.evaluate(([k, text]) => localStorage.setItem(k, text), [SAVE_KEY, saved]);
      }
      await open(t, `${base}/`);
      await t.waitFrames(30);
      const again = await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      check(again !== null && again.includes(saved.trim().split('\n').pop()), 'the save is still there after a reload');
    },
  },
  {
    name: 'shop',
    run: async (t) => {
      const s = await tapTo(t, 'SHOP', 'tienda');
      const tiles = s.dump.entities.filter((e) => e.kind === 'cajas' && onScreen(e));
      check(tiles.length === 5, `the shop shows ${tiles.length} tiles, not 5`);
      check(s.dump.entities.some((e) => e.kind === 'puntos'), 'the points show');
      // Time for the art worker to bring every tile's picture and for the house banner to come
      // (some 4 s after the shop opens, as on the desktop) before the screenshot.
      await t.waitFrames(300);
    },
  },
  {
    name: 'rewarded-clip',
    run: async (t, base) => {
      // The house ads run on the page as on the desktop: the banner at the shop's foot, and the
      // free tile's clip, watched to its end, earns a box.
      const s = await t.waitFor('the house banner', (s) => s.ads.on && s.ads.banner);
      check(s.dump.screen === 'tienda', 'in the shop');
      const boxes = async () => {
        const text = (await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY)) ?? '';
        const m = /b_random_qty = ([0-9.]+)/.exec(text);
        return m ? Number(m[1]) : 0;
      };
      const before = await boxes();
      const free = (e) => e.kind === 'cajas' && e.fields.box === 5 && onScreen(e);
      // The clip may still be loading: each tap before it is ready only says so.
      const first = await t.frame();
      for (;;) {
        await t.tapEntity('the free tile', free);
        const c = await t.waitFor('the clip', (s) => s.ads.covered, { frames: 90 }).catch(() => null);
        if (c) break;
        check((await t.frame()) - first <= FRAMES, `the clip was not ready within ${FRAMES} frames`);
      }
      await t.screenshot('clip-playing');
      // Five seconds of clip (the game stands still under it) and it waits to be closed; the
      // reward reaches the game as the game runs again.
      await t.waitFrames(330);
      check((await t.state()).ads.covered, 'the clip stays up until it is closed');
      await t.screenshot('clip-watched');
      await t.press(440, 40, 80);
      const after = await t.waitFor('the shop again', (s) => !s.ads.covered && s.dump.screen === 'tienda');
      await t.waitFor('the reward', async () => (await boxes()) === before + 1);
      const tile = after.dump.entities.find((e) => e.kind === 'cajas' && e.fields.box_random_qty !== undefined);
      check(tile && tile.fields.box_random_qty === before + 1, `the shop counts ${tile?.fields.box_random_qty} random boxes`);

      // ?no-ads: no provider at all.
      const page = await t.page.context().newPage();
      const other = new Driver(`${t.name}-noads`, page, await page.context().newCDPSession(page), t.touch);
      try {
        await open(other, `${base}/?no-ads&screen=tienda`);
        await other.waitFrames(300);
        const n = await other.state();
        check(!n.ads.on && !n.ads.banner, '?no-ads turns the house ads off');
      } finally {
        await page.close();
        await playHere(t);
        await t.page.bringToFront();
      }
    },
  },
  {
    name: 'inventory',
    run: async (t) => {
      await tapTo(t, 'Back', 'menu');
      const s = await tapTo(t, 'INVENTORY', 'inventario1');
      check(s.dump.entities.filter((e) => e.kind === 'cajas' && onScreen(e)).length === 4, 'four box tiles');
      const slots = s.dump.entities.filter((e) => e.kind === 'inventario' && onScreen(e));
      check(slots.length === 22, `${slots.length} slots and arrows, not 22`);
      // The starter of each series is the player's from the first visit.
      const owned = await t.waitFor('the starters', (s) =>
        [1001, 2001, 3001, 4001].every((n) => s.dump.entities.some((e) => e.kind === 'inventario' && e.fields.sprite === n && e.fields.skin_active === 1)));
      check(owned, 'the four starters are owned');
      await t.waitFrames(20);
    },
  },
  {
    name: 'options',
    run: async (t) => {
      await tapTo(t, 'Back', 'menu');
      await tapTo(t, 'Options', 'opciones');
      const toggle = (e) => e.kind === 'boton_musica' && onScreen(e);
      await t.waitFor('the music toggle', (s) => s.dump.entities.some(toggle));
      await t.waitFor('the menu music', (s) => s.dump.state.silencio === 0 && s.audio.level > 0.01);
      await t.tapEntity('the music toggle', toggle);
      const s = await t.waitFor('the music to go quiet', (s) => s.dump.state.silencio === 1);
      check(s.dump.entities.find(toggle).frame === 1, 'the toggle shows music off');
      // What reaches the device goes quiet too (no effect plays on this screen).
      await t.waitFor('silence at the device', (s) => s.audio.level < 0.002);
      await t.screenshot('music-off');
      await t.tapEntity('the music toggle', toggle);
      await t.waitFor('the music to come back', (s) => s.dump.state.silencio === 0 && s.audio.level > 0.01);
    },
  },
  {
    name: 'erase-and-undo',
    run: async (t) => {
      // "Borrar" erases at once; for five seconds "Undo" brings the whole save back.
      const saved = await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      await t.tapEntity('"Borrar"', button('Borrar'));
      await t.waitFor('the undo card', (s) => s.texts.includes('Progress erased') && s.dump.entities.some((e) => e.kind === 'undo_card'));
      const erased = await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      check(erased !== saved && /Money = 0/.test(erased), 'the save is erased at once');
      await t.screenshot('undo-card');
      await t.tapEntity('"Undo"', (e) => e.kind === 'undo_card');
      await t.waitFor('the progress to come back', (s) => s.texts.includes('Progress restored'));
      const back = await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      check(back === saved, 'the save file is back as it was, whole');
      await t.waitFor('the card to go', (s) => !s.dump.entities.some((e) => e.kind === 'undo_card'), { frames: 900 });
    },
  },
  {
    name: 'guide',
    run: async (t) => {
      await t.tapEntity('the guide button', (e) => e.kind === 'htp' && onScreen(e));
      const panel = (s) => s.dump.entities.find((e) => e.kind === 'car21');
      await t.waitFor('the guide', (s) => s.dump.state.htp === 1 && panel(s));
      // Forward a page: the arrow at the panel's foot, or E.
      await (t.touch ? t.press(348, 826, 80) : t.key('KeyE', 80));
      await t.waitFor('the second page', (s) => panel(s)?.fields.page === 1);
      await t.waitFrames(10);
      await t.screenshot('guide-page-2');
      await t.tapEntity('the close button', (e) => e.kind === 'boton_x' && onScreen(e));
      await t.waitFor('the guide to close', (s) => s.dump.state.htp === 0 && !panel(s));
      await tapTo(t, 'Back', 'menu');
    },
  },
  {
    name: 'exit-thanks-and-play-again',
    run: async (t) => {
      // A page cannot close itself: EXIT thanks the player on a card, the game standing still,
      // and the card's "Play again" starts the menu afresh.
      const before = (await t.state()).dump.entities.find(button('FLIGHT')).id;
      await t.tapEntity('EXIT', button('EXIT'));
      const card = t.page.locator('#thanks');
      await card.waitFor({ state: 'visible', timeout: 60000 });
      check((await card.textContent()).includes('Thanks for playing'), 'the card thanks the player');
      const a = await t.waitFor('the game to stand still', (s) => s.ended);
      await t.page.waitForTimeout(300);
      check((await t.state()).dump.frame === a.dump.frame, 'no frame runs under the card');
      check(!t.page.isClosed(), 'the page is still open');
      await t.screenshot('thanks-card');
      await t.page.locator('#play-again').click();
      const s = await t.waitFor('the menu again', (s) => !s.ended && s.dump.screen === 'menu' && s.dump.entities.find(button('FLIGHT'))?.id !== before);
      check(!(await card.isVisible()), 'the card is gone');
      await t.waitFrames(10);
      await tapTo(t, 'FLIGHT', 'niveles');
      await tapTo(t, 'Back', 'menu');
      return s;
    },
  },
  {
    name: 'storage-refused',
    run: async (t, base) => {
      // A full storage: every store throws, as a browser does over its quota. The game plays on,
      // the save already there stays whole, and a choice made meanwhile is stored with the next
      // store that succeeds.
      const before = await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      check(before !== null, 'a save to keep');
      const said = [];
      const listen = (m) => said.push(m.text());
      t.page.on('console', listen);
      await t.page.evaluate(() => {
        window.realSetItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function () {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      });
      await tapTo(t, 'INVENTORY', 'inventario1');
      const slot = (n) => (e) => e.kind === 'inventario' && e.fields.sprite === n && e.fields.skin_active === 1;
      await t.waitFor('the starter ship', (s) => s.dump.entities.some(slot(1001)));
      await t.tapEntity('the starter ship', slot(1001));
      await t.waitFor('the ship chosen', (s) => s.dump.entities.find(slot(1001))?.fields.selected_ship === 1001);
      await t.waitFrames(10);
      check((await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY)) === before, 'the stored save is untouched');
      check(said.some((m) => /save file: .*QuotaExceededError/.test(m)), `the refused store is told: ${said.join('; ')}`);
      t.page.off('console', listen);
      await t.page.evaluate(() => { Storage.prototype.setItem = window.realSetItem; });
      await t.tapEntity('the starter blaster', slot(2001));
      const after = await t.waitFor('the save to be stored', async () =>
        /selected_blaster = 2001/.test((await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY)) ?? ''));
      const text = await t.page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
      check(/selected_ship = 1001/.test(text), 'the choice made while the storage was full is stored');
      await tapTo(t, 'Back', 'menu');

      // A storage turned off altogether (every use throws): the game starts and plays, unsaved.
      const page = await t.page.context().newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', { get: () => { throw new DOMException('refused', 'SecurityError'); } });
      });
      const other = new Driver(`${t.name}-nostorage`, page, await page.context().newCDPSession(page), t.touch);
      await open(other, `${base}/`);
      check(await page.evaluate(() => { try { return !localStorage; } catch { return true; } }), 'the storage is refused');
      await tapTo(other, 'INVENTORY', 'inventario1');
      await other.waitFor('the starters', (s) => s.dump.entities.some(slot(1001)));
      await other.tapEntity('the starter ship', slot(1001));
      await other.waitFor('the ship chosen', (s) => s.dump.entities.find(slot(1001))?.fields.selected_ship === 1001);
      await other.screenshot('inventory-without-storage');
      check(errors.length === 0, `page errors without storage: ${errors.join('; ')}`);
      await page.close();
      await playHere(t);
      await t.page.bringToFront();
      return after;
    },
  },
  {
    name: 'odd-text-in-the-save',
    run: async (t, base) => {
      // Text another tool may leave in the stored save: lone surrogates, a character beyond
      // the BMP, and then a NUL. The surrogates come back exactly after the game's next store;
      // a NUL makes the file one the game cannot read whole, so the whole original is kept
      // aside under its backup key (NUL and all), said once, and the rest is stored on.
      const slot = (n) => (e) => e.kind === 'inventario' && e.fields.sprite === n && e.fields.skin_active === 1;
      const get = (k) => t.page.evaluate((k) => localStorage.getItem(k), k);
      const saved = await get(SAVE_KEY);
      check(saved !== null && /selected_blaster = 2001/.test(saved), 'a save with the starter blaster');
      const odd = saved.replace(/selected_blaster = \d+/, 'selected_blaster = 2005') +
        '[Odd]\nlone = a\uD800b\nlow = \uDC00\nrocket = \uD83D\uDE80\n';
      const said = [];
      const listen = (m) => said.push(m.text());
      t.page.on('console', listen);
      for (const [text, nul] of [[odd, false], [odd + 'cut = \u0000 here\n', true]]) {
        await t.page.evaluate(([k, v]) => { localStorage.removeItem(k + '.damaged'); localStorage.setItem(k, v); }, [SAVE_KEY, text]);
        await open(t, `${base}/`);
        await tapTo(t, 'INVENTORY', 'inventario1');
        await t.waitFor('the starter blaster', (s) => s.dump.entities.some(slot(2001)));
        await t.tapEntity('the starter blaster', slot(2001));
        await t.waitFor('the store', async () => /selected_blaster = 2001/.test((await get(SAVE_KEY)) ?? ''));
        const now = await get(SAVE_KEY);
        for (const line of ['lone = a\uD800b\n', 'low = \uDC00\n', 'rocket = \uD83D\uDE80\n'])
          check(now.includes(line), `${nul ? 'before a NUL, ' : ''}${JSON.stringify(line)} is stored back exactly`);
        if (nul) {
          check(!now.includes('\u0000'), 'the stored save holds no NUL');
          check((await get(SAVE_KEY + '.damaged')) === text, 'the unreadable original is kept whole, NUL and all');
          const told = said.filter((m) => /kept as Memoria\.damaged/.test(m));
          check(told.length === 1, `the backup is said once: ${said.join('; ')}`);
        } else {
          check((await get(SAVE_KEY + '.damaged')) === null, 'surrogates alone are no damage');
        }
        await tapTo(t, 'Back', 'menu');
      }
      t.page.off('console', listen);
      // Each load without ?seed= plays a game of its own.
      const seeds = [];
      for (let i = 0; i < 2; i++) {
        await open(t, `${base}/`, { fresh: true });
        seeds.push((await t.state()).seed);
      }
      check(seeds[0] !== seeds[1] && seeds.every((n) => Number.isSafeInteger(n) && n !== 1), `fresh seeds: ${seeds.join(', ')}`);
    },
  },
  {
    name: 'offline-reload',
    run: async (t, base) => {
      await within('the service worker', t.page.evaluate(() => navigator.serviceWorker.ready));
      await t.page.context().setOffline(true);
      await open(t, `${base}/?screen=n1&level=2&seed=5`);
      const s = await t.state();
      check(s.dump.state.nivel === 2, 'the page came from the offline cache and started level 2');
      check(s.seed === 5, `the address's seed is the game's: ${s.seed}`);
      await t.page.context().setOffline(false);
    },
  },
  {
    // Race your best: a finish is kept, the next flight of the level shows its ghost, the
    // finish is shared, and the link plays back in a fresh browser to the very same time,
    // writing nothing there. One context flies it: three flights of a level take a while.
    name: 'race',
    run: async (t, base) => {
      if (t.touch) return;
      const guard = 300000; // against a hang only: the waits follow the game's own frames
      const finish = (what) => t.waitFor(what, (s) => s.dump.state.ganador === 1, guard);
      // The accelerate key works once the ship has flown 5 s unhit.
      const speedUp = async () => {
        await t.waitFor('5 s of flight', (s) => s.dump.frame > 330, guard);
        await t.key('ArrowUp');
        await t.waitFor('the speed up', (s) => s.dump.state.vely === 10, 60000);
      };
      await open(t, `${base}/?level=1&invincible`);
      await speedUp();
      await finish('the first finish');
      // The kept run is stored once the save folder's lock is free: a frame or a few later.
      await t.page.waitForFunction(() => localStorage.getItem('velkoran/best-run-01.txt'), null,
                                   { timeout: 60000 }).catch(() => {});
      const kept = await t.page.evaluate(() => localStorage.getItem('velkoran/best-run-01.txt'));
      check(kept && kept.includes('# result: finish'), 'the finish is kept as the best run');

      // Again, slower: the ghost pulls ahead on the field.
      await open(t, `${base}/?level=1&invincible`);
      await t.waitFor('the ghost ahead on the field',
        (s) => s.race && s.race.ghost && s.race.ghost.side === 'field' && s.race.ghost.y < 560, guard);
      await t.screenshot('race-ghost');
      await t.key('ArrowUp');
      const done = await finish('the second finish');
      check(done.race.finished > 0, 'the run has its time');
      await t.waitFrames(5);
      await t.press(124, 150); // "Share", in the corner above the end panel
      const link = await (await t.page.waitForFunction(() => window.velkoran.lastShare, null,
        { timeout: 60000 })).jsonValue();
      check(/\?watch=[A-Za-z0-9_-]+$/.test(link), `a link to the run: ${link}`);
      check(link.length < 2048, `the link is ${link.length} characters`);

      const ctx = await t.page.context().browser().newContext({ viewport: { width: 600, height: 960 } });
      const page = await ctx.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      try {
        const w = new Driver('desktop-watch', page, null, false);
        await page.goto(link);
        await w.waitFor('the watch mode', (s) => s.race && s.race.watching === 1, 60000);
        await w.waitFrames(120);
        await w.screenshot('race-watching');
        const end = await w.waitFor('the watched run to its end', (s) => s.race.offered, guard);
        const dep = end.dump.entities.find((e) => e.kind === 'dep');
        check(end.dump.state.ganador === 1 && dep.fields.contador === done.race.finished,
          `the watched run's time ${dep.fields.contador} is the flight's ${done.race.finished}`);
        check((await page.evaluate(() => localStorage.length)) === 0, 'watching stored nothing');
        await w.screenshot('race-watched');
        await page.goto(`${base}/?watch=not*a*run`);
        await w.waitFor('the refused link', (s) => s.race && s.race.notice, 60000);
        await w.waitFrames(60); // its card painted, not the page's first black frame
        await w.screenshot('race-refused');
        check(errors.length === 0, `watch page errors: ${errors.join('; ')}`);
      } finally {
        await ctx.close();
      }
    },
  },
];

const contexts = [
  { name: 'phone', touch: true, options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: 'desktop', touch: false, options: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 } },
];

// Both contexts at once, each with its own page: the steps wait on the game's own frames, never
// on the wall clock, so sharing the machine slows them without changing what they see.
async function runContext(browser, base, c) {
  const ctx = await browser.newContext(c.options);
  // Loading, screenshots and the like: a guard against a hang, as the waits are.
  ctx.setDefaultTimeout(ACTION_MS);
  // Every vibration the page asks for, counted (a desktop browser has none to ask).
  if (c.touch)
    await ctx.addInitScript(() => {
      window.buzzes = [];
      navigator.vibrate = (ms) => { window.buzzes.push(ms); return true; };
    });
  const page = await ctx.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  const t = new Driver(c.name, page, await ctx.newCDPSession(page), c.touch);
  let failed = 0;
  for (const step of steps) {
    if (only && !only.includes(step.name)) continue;
    const t0 = Date.now();
    try {
      await step.run(t, base);
      await t.screenshot(step.name);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      console.log(`ok   ${c.name} ${step.name} (${Date.now() - t0} ms)`);
      passed++;
    } catch (e) {
      failed++;
      console.log(`FAIL ${c.name} ${step.name}: ${e.message}`);
      await t.screenshot(`${step.name}-failed`).catch(() => {});
      break; // later steps build on this one
    }
  }
  await ctx.close();
  return failed;
}

const server = await serveSite(site);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
let failed = 0;
let passed = 0;
try {
  const results = await Promise.all(contexts.map((c) => runContext(browser, base, c)));
  failed = results.reduce((a, b) => a + b, 0);
} finally {
  await browser.close();
  server.close();
}
// A step that failed stops its context, so the steps after it count as neither.
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
