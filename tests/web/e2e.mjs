// The web build in a real browser: Debian's chromium, a phone (390x844, touch, device scale 3)
// and a desktop with the keyboard, against the site served on 127.0.0.1 by this test.
// node e2e.mjs [SITE_DIR] [SHOT_DIR]; each step leaves a screenshot SHOT_DIR/<context>-<n>-<step>.png.
//
// Each context runs a list of steps; a step reads the game's state back through the page's
// exported velkoran.state() (the same dump as the desktop's --dump). Steps that need screens
// still to come (menus, the pause button) join these lists the same way.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { launch } from './browser.mjs';
import { serveSite } from './server.mjs';

const site = resolve(process.argv[2] || 'build/web');
const shots = resolve(process.argv[3] || 'build/web-e2e');
mkdirSync(shots, { recursive: true });

function check(ok, what) {
  if (!ok) throw new Error(what);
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
  async waitFor(what, pred, ms = 10000) {
    const end = Date.now() + ms;
    for (;;) {
      const s = await this.state().catch(() => null);
      if (s && (await pred(s))) return s;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.page.waitForTimeout(50);
    }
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
      await this.page.waitForTimeout(holdMs);
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } else {
      await this.page.mouse.move(px, py);
      await this.page.mouse.down();
      await this.page.waitForTimeout(holdMs);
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
    await this.page.waitForTimeout(holdMs);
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

async function open(t, url) {
  await t.page.goto(url);
  await t.waitFor('the first frame', (s) => s.dump.frame >= 2);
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

const steps = [
  {
    name: 'start',
    run: async (t, base) => {
      const first = await open(t, `${base}/?screen=n1&level=1&seed=5`);
      const s = await t.state();
      check(s.dump.screen === 'n1', `starts on the flight screen, not ${s.dump.screen}`);
      check(t.ship(s), 'the ship is there');
      check(first !== null && first < 5000, `first frame at ${first} ms`);
      const size = await t.page.evaluate(() => {
        const c = document.getElementById('canvas');
        return [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio];
      });
      check(size[0] === Math.round(size[2] * size[4]) && size[1] === Math.round(size[3] * size[4]),
            `canvas backing store ${size[0]}x${size[1]} is CSS size x devicePixelRatio`);
      check(s.audio && !s.audio.unlocked, 'sound waits for a gesture');
      await t.waitFor('art from the worker', (s) => s.art_from_worker > 20);
    },
  },
  {
    name: 'lane-right-unlocks-sound',
    run: async (t) => {
      await changeLane(t, 'right', () => (t.touch ? t.press(400, 450) : t.key('ArrowRight')));
      const s = await t.waitFor('the sound to unlock', (s) => s.audio.unlocked);
      // A finger's lift arrives as pointerup, then touchend: either is the gesture (never
      // touchstart, which browsers do not count).
      const gestures = t.touch ? ['pointerup', 'touchend'] : ['keydown'];
      check(gestures.includes(s.audio.unlockedBy), `sound unlocked by ${s.audio.unlockedBy}`);
      check(s.audio.state === 'running', `audio context ${s.audio.state}`);
      // The flight's music reaches the device: samples flow and they are not silence.
      await t.waitFor('sound to be heard', (s) => s.audio.pushed > 0 && s.audio.peak > 0.01);
    },
  },
  {
    name: 'lane-left',
    run: async (t) => {
      await changeLane(t, 'left', () => (t.touch ? t.press(80, 450) : t.key('ArrowLeft')));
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
      await page.goto(`${base}/?screen=n1&level=1&seed=5`);
      const other = new Driver(`${t.name}-noworklet`, page, await page.context().newCDPSession(page), t.touch);
      await other.waitFor('the first frame', (s) => s.dump.frame >= 2);
      await (t.touch ? other.press(400, 450) : other.key('ArrowRight'));
      const s = await other.waitFor('sound through the fallback', (s) => s.audio.unlocked && s.audio.pushed > 0);
      check(s.audio.mode === 'script-processor', `sound through ${s.audio.mode}`);
      await page.close();
      await t.page.bringToFront();
      const w = await t.state();
      check(w.audio.mode === 'worklet', `the first page plays through ${w.audio.mode}`);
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
    name: 'pause-by-touch',
    run: async (t) => {
      await t.waitFrames(10);
      await t.tapEntity('the pause button', (e) => isPauseButton(e) && e.frame === 0);
      const s = await t.waitFor('the run to pause', (s) => s.dump.state.pausa === 1);
      const f = s.dump.frame;
      const later = await t.waitFrames(20);
      check(t.ship(later).y === t.ship(s).y && later.dump.frame > f, 'frames go on, the run stands');
      await t.screenshot('paused');
      await t.tapEntity('the resume button', (e) => isPauseButton(e) && e.frame === 1);
      await t.waitFor('the run to go on', (s) => s.dump.state.pausa === 0);
    },
  },
  {
    name: 'run-lost',
    run: async (t) => {
      // Left alone on level 1 the ship is hit three times within a few seconds.
      // The third hit takes the last life; the ship goes on the next frame.
      await t.waitFor('the run to be lost', (s) => s.dump.state.vidas === 0 && !t.ship(s), 30000);
      await t.waitFrames(30);
    },
  },
  {
    name: 'save-survives-reload',
    run: async (t, base) => {
      // What the game stored in this run, or else a save as another copy of the game would
      // leave it: the fifth ship chosen. Either way it must outlive a reload untouched.
      let saved = await t.page.evaluate(() => localStorage.getItem('velkoran/Memoria'));
      if (saved === null) {
        saved = '[Memoria]\nselected_ship = 1005\n';
        await t.page.evaluate((text) => localStorage.setItem('velkoran/Memoria', text), saved);
      }
      await open(t, `${base}/?screen=n1&level=1&seed=5`);
      await t.waitFrames(30);
      const again = await t.page.evaluate(() => localStorage.getItem('velkoran/Memoria'));
      check(again !== null && again.includes(saved.trim().split('\n').pop()), 'the save is still there after a reload');
    },
  },
  {
    name: 'offline-reload',
    run: async (t, base) => {
      await t.page.evaluate(() => navigator.serviceWorker.ready);
      await t.page.context().setOffline(true);
      await open(t, `${base}/?screen=n1&level=2&seed=5`);
      const s = await t.state();
      check(s.dump.state.nivel === 2, 'the page came from the offline cache and started level 2');
      await t.page.context().setOffline(false);
    },
  },
];

const contexts = [
  { name: 'phone', touch: true, options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: 'desktop', touch: false, options: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 } },
];

const server = await serveSite(site);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
let failed = 0;
try {
  for (const c of contexts) {
    const ctx = await browser.newContext(c.options);
    const page = await ctx.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    const t = new Driver(c.name, page, await ctx.newCDPSession(page), c.touch);
    for (const step of steps) {
      const t0 = Date.now();
      try {
        const outcome = await step.run(t, base);
        if (typeof outcome === 'string' && outcome.startsWith('skip')) {
          console.log(`${outcome.replace(/^skip/, 'skip')} (${c.name} ${step.name})`);
          continue;
        }
        await t.screenshot(step.name);
        check(errors.length === 0, `page errors: ${errors.join('; ')}`);
        console.log(`ok   ${c.name} ${step.name} (${Date.now() - t0} ms)`);
      } catch (e) {
        failed++;
        console.log(`FAIL ${c.name} ${step.name}: ${e.message}`);
        await t.screenshot(`${step.name}-failed`).catch(() => {});
        break; // later steps build on this one
      }
    }
    await ctx.close();
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
