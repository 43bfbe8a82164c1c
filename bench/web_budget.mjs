// The web build's budgets, as a player on a mid-range phone would meet them, in headless
// chromium on 127.0.0.1:
// - transfer: what a first visit moves over the wire, from the browser's own network log
//   (chromium's net log: every byte its sockets received, the service worker's and the art
//   worker's fetches included), on a static server with gzip and on one without compression;
//   the server's log says which file came how often (the bare server without compression
//   sends no validators, so a second download of a file cannot hide behind a 304);
// - first paint: when the game's first frame is on the screen (the page's first contentful
//   paint, which is the canvas's first picture), on the phone profile under a 4x CPU throttle;
// - main thread: every task the page's main thread ran (script, style, paint, canvas), from
//   the browser's trace, summed per displayed frame over a whole level-20 run on the phone
//   profile under the same throttle.
// - memory: what the page's renderer process holds (its proportional set size, from /proc: the
//   page, its workers and their copies of the program), on the phone profile from the first
//   frame for 12 s, and when the art worker has ended.
// node bench/web_budget.mjs [SITE_DIR] [--quick] [--only=transfer|paint|run|memory]; prints one
// JSON object and a verdict per budget. --quick: fewer first paints and 20 s of the run (for
// trying things out); --only: that part alone.
// Needs the test packages (tests/web: npm ci).
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launch } from '../tests/web/browser.mjs';
import { serveSite } from '../tests/web/server.mjs';

const args = process.argv.slice(2);
const quick = args.includes('--quick');
const only = (args.find((a) => a.startsWith('--only=')) || '').slice(7);
const part = (name) => !only || only === name;
const site = resolve(args.find((a) => !a.startsWith('--')) || 'build/web');
const BUDGET = { transferKB: 300, firstPaintMs: 500, mainThreadP95Ms: 4, memoryMiB: 150 };
const THROTTLE = 4;

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const round = (v, d = 2) => +v.toFixed(d);

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

// The bytes chromium's sockets received from the server, from its net log (JSON, written when
// the browser closes; a log cut short is closed by hand).
function netLogBytes(file, port) {
  let text = readFileSync(file, 'utf8').trim();
  if (!text.endsWith('}')) text = text.replace(/,?\s*$/, '') + ']}';
  const log = JSON.parse(text);
  const types = log.constants.logEventTypes;
  const ours = new Set();
  let total = 0;
  const received = [];
  for (const e of log.events) {
    const addr = e.params && (e.params.address || e.params.remote_address);
    if (addr && addr.endsWith(`:${port}`)) ours.add(e.source.id);
    if (e.type === types.SOCKET_BYTES_RECEIVED) received.push(e);
  }
  for (const e of received) if (ours.has(e.source.id)) total += e.params.byte_count;
  return total;
}

// A first visit: a fresh browser and profile open the page, play starts, the service worker
// installs and takes over, the art worker makes the art; then the page sits idle a while.
async function firstVisit(gzip) {
  const served = [];
  // Without compression, a bare host: no validators either, so nothing fetched twice hides
  // behind a 304.
  const server = await serveSite(site, 0, { gzip, etag: gzip, log: (r) => served.push(r) });
  const port = server.address().port;
  const dir = mkdtempSync(join(tmpdir(), 'velkoran-netlog-'));
  const netlog = join(dir, 'net.json');
  const browser = await launch({ extraArgs: [`--log-net-log=${netlog}`] });
  try {
    const ctx = await browser.newContext(phone);
    const page = await ctx.newPage();
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction(() => window.velkoran && window.velkoran.firstFrameMs !== null);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    await page.waitForTimeout(4000);
    await ctx.close();
  } finally {
    await browser.close();
    server.close();
  }
  const bytes = netLogBytes(netlog, port);
  rmSync(dir, { recursive: true, force: true });
  const files = {};
  for (const r of served) {
    const f = (files[r.path] ||= { requests: 0, bytes: 0, statuses: [] });
    f.requests++;
    f.bytes += r.bytes;
    f.statuses.push(r.status);
  }
  return { bytes, kb: round(bytes / 1024, 1), files };
}

// The phone profile's CPU throttle, on a page's DevTools session.
async function throttled(ctx, page) {
  const cdp = await ctx.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  return cdp;
}

// The page is left alone until its first contentful paint: the browser says when through the
// DevTools session, with no script of ours run in the page meanwhile (a wait polled in the page
// would compile and run the driver's own scripts on the main thread the page is timed on).
async function firstPaints(browser, base, options, throttle, runs) {
  const out = [];
  for (let i = 0; i < runs; i++) {
    const ctx = await browser.newContext(options);
    const page = await ctx.newPage();
    const cdp = throttle ? await throttled(ctx, page) : await ctx.newCDPSession(page);
    await cdp.send('Page.enable');
    await cdp.send('Page.setLifecycleEventsEnabled', { enabled: true });
    const painted = new Promise((done) => cdp.on('Page.lifecycleEvent', (e) => e.name === 'firstContentfulPaint' && done()));
    await page.goto(`${base}/`, { waitUntil: 'commit' });
    await painted;
    await page.waitForFunction(() => window.velkoran && window.velkoran.firstFrameMs !== null);
    const paint = await page.evaluate(() => new Promise((done) => {
      const find = () => performance.getEntriesByName('first-contentful-paint')[0];
      const hit = find();
      if (hit) return done(hit.startTime);
      new PerformanceObserver((l, o) => {
        const e = l.getEntries().find((x) => x.name === 'first-contentful-paint');
        if (e) { o.disconnect(); done(e.startTime); }
      }).observe({ type: 'paint', buffered: true });
    }));
    const drawn = await page.evaluate(() => window.velkoran.firstFrameMs);
    out.push({ paintMs: round(paint, 1), drawnMs: round(drawn, 1) });
    await ctx.close();
  }
  const paints = out.map((r) => r.paintMs);
  return { medianMs: quantile(paints, 0.5), maxMs: Math.max(...paints),
           drawnMedianMs: quantile(out.map((r) => r.drawnMs), 0.5), runs: out };
}

// Reads a trace that Tracing.end hands over as a stream.
async function readTrace(cdp) {
  const done = new Promise((ok) => cdp.once('Tracing.tracingComplete', ok));
  await cdp.send('Tracing.end');
  const { stream } = await done;
  const parts = [];
  for (;;) {
    const r = await cdp.send('IO.read', { handle: stream, size: 1 << 22 });
    parts.push(r.base64Encoded ? Buffer.from(r.data, 'base64').toString('utf8') : r.data);
    if (r.eof) break;
  }
  await cdp.send('IO.close', { handle: stream });
  const json = JSON.parse(parts.join(''));
  return Array.isArray(json) ? json : json.traceEvents;
}

// The main thread's busy time per displayed frame: every top-level task of the page's main
// thread, summed from the start of one animation frame's task to the start of the next.
function mainThreadFrames(events) {
  const mains = new Set();
  for (const e of events)
    if (e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain') mains.add(`${e.pid}:${e.tid}`);
  const byThread = new Map();
  for (const e of events) {
    const k = `${e.pid}:${e.tid}`;
    if (!mains.has(k)) continue;
    if (!byThread.has(k)) byThread.set(k, { tasks: [], frames: [] });
    const t = byThread.get(k);
    if (e.ph === 'X' && e.cat.split(',').includes('toplevel') && e.dur !== undefined) t.tasks.push(e);
    else if (e.name === 'FireAnimationFrame') t.frames.push(e.ts);
  }
  // The page's thread is the one that ran the animation frames.
  const t = [...byThread.values()].sort((a, b) => b.frames.length - a.frames.length)[0];
  if (!t) return [];
  t.tasks.sort((a, b) => a.ts - b.ts);
  // Top-level tasks do not nest, but a task may be reported inside another: keep the outer.
  const tasks = [];
  for (const e of t.tasks) {
    const last = tasks[tasks.length - 1];
    if (last && e.ts < last.ts + last.dur) continue;
    tasks.push(e);
  }
  // Each animation frame's start: the start of the task that ran it.
  const starts = [];
  let j = 0;
  for (const f of t.frames.sort((a, b) => a - b)) {
    while (j + 1 < tasks.length && tasks[j + 1].ts <= f) j++;
    const s = tasks[j] && tasks[j].ts <= f && f <= tasks[j].ts + tasks[j].dur ? tasks[j].ts : f;
    if (s !== starts[starts.length - 1]) starts.push(s);
  }
  const busy = [];
  let k = 0;
  for (let i = 0; i + 1 < starts.length; i++) {
    const a = starts[i], b = starts[i + 1];
    let sum = 0;
    while (k < tasks.length && tasks[k].ts + tasks[k].dur <= a) k++;
    for (let m = k; m < tasks.length && tasks[m].ts < b; m++)
      sum += Math.min(b, tasks[m].ts + tasks[m].dur) - Math.max(a, tasks[m].ts);
    busy.push(sum / 1000);
  }
  return busy;
}

// How busy each worker thread of the page was over the trace (top-level tasks, share of one
// core): the paint worker, the sound worker and the art worker while it runs.
function workerShares(events) {
  const names = new Map();
  for (const e of events)
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  const busy = new Map();
  let t0 = Infinity, t1 = -Infinity;
  for (const e of events) {
    if (e.ph !== 'X' || e.dur === undefined || !e.cat.split(',').includes('toplevel')) continue;
    const k = `${e.pid}:${e.tid}`;
    t0 = Math.min(t0, e.ts);
    t1 = Math.max(t1, e.ts + e.dur);
    if (!/^DedicatedWorker/.test(names.get(k) || '')) continue;
    if (!busy.has(k)) busy.set(k, []);
    busy.get(k).push(e);
  }
  const sums = [...busy.values()].map((tasks) => {
    tasks.sort((a, b) => a.ts - b.ts);
    let sum = 0, end = -Infinity;
    for (const e of tasks) { // a task reported inside another counts once
      if (e.ts + e.dur <= end) continue;
      sum += e.ts + e.dur - Math.max(e.ts, end);
      end = e.ts + e.dur;
    }
    return sum;
  });
  return sums.sort((a, b) => b - a).map((d) => round((100 * d) / (t1 - t0), 1));
}

// A whole run of level 20 (invincible, so it reaches the finish line), traced from its first
// frame of flight to the finish.
async function level20Run(browser, base, options, throttle, maxSeconds) {
  const ctx = await browser.newContext(options);
  const page = await ctx.newPage();
  const cdp = throttle ? await throttled(ctx, page) : await ctx.newCDPSession(page);
  await cdp.send('Tracing.start', {
    transferMode: 'ReturnAsStream',
    traceConfig: { includedCategories: ['toplevel', 'devtools.timeline', '__metadata'], recordMode: 'recordContinuously' },
  });
  await page.goto(`${base}/?screen=n1&level=20&seed=3&invincible=1`);
  await page.waitForFunction(() => window.velkoran && window.velkoran.firstFrameMs !== null);
  const t0 = Date.now();
  const end = t0 + maxSeconds * 1000;
  let finished = false;
  while (Date.now() < end) {
    await page.waitForTimeout(1000);
    const s = await page.evaluate(() => window.velkoran.state());
    if (s && s.dump.state.ganador === 1) { finished = true; break; }
  }
  const seconds = (Date.now() - t0) / 1000;
  const stats = await page.evaluate(() => window.velkoran.frameStats());
  const events = await readTrace(cdp);
  await ctx.close();
  // The trace starts before the page does: its animation frames are the game's, every one.
  const busy = mainThreadFrames(events);
  const script = stats.ms;
  return {
    finished,
    seconds: round(seconds, 1),
    stepsPerSecond: round(stats.steps / seconds, 1),
    frames: busy.length,
    workerBusyPercent: workerShares(events),
    mainThread: { meanMs: round(busy.reduce((a, b) => a + b, 0) / busy.length), p50Ms: round(quantile(busy, 0.5)),
                  p95Ms: round(quantile(busy, 0.95)), p99Ms: round(quantile(busy, 0.99)), maxMs: round(Math.max(...busy)) },
    script: { frames: script.length, meanMs: round(script.reduce((a, b) => a + b, 0) / script.length, 3),
              p95Ms: quantile(script, 0.95), paintMeanMs: round(stats.paint_ms.reduce((a, b) => a + b, 0) / script.length, 3) },
  };
}

// The page's renderer process: a renderer running the page's workers (the paint worker runs from
// the first frame on). Chromium's own renderers are left out: its UI's (--top-chrome-webui) and
// the spare it starts ahead of the next page. Their sum is given too, as earlier figures were.
function isPagesRenderer(pid) {
  if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--top-chrome-webui')) return false;
  return readdirSync(`/proc/${pid}/task`).some((t) => {
    try {
      return readFileSync(`/proc/${pid}/task/${t}/comm`, 'utf8').startsWith('DedicatedWorker');
    } catch {
      return false;
    }
  });
}

// The resident memory of the page's renderer process, MiB: proportional (Pss, shared pages split
// among their users) and whole (Rss); and the Pss of every renderer.
async function rendererMemory(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let pss = 0, rss = 0, all = 0, pages = 0;
  for (const p of processInfo) {
    if (p.type !== 'renderer') continue;
    try {
      const text = readFileSync(`/proc/${p.id}/smaps_rollup`, 'utf8');
      const kb = +/^Pss:\s+(\d+)/m.exec(text)[1];
      all += kb;
      if (!isPagesRenderer(p.id)) continue;
      pages++;
      pss += kb;
      rss += +/^Rss:\s+(\d+)/m.exec(text)[1];
    } catch { /* gone meanwhile */ }
  }
  if (pages === 0) throw new Error('no renderer runs the page\'s workers: the page\'s process was not found');
  return { pssMiB: round(pss / 1024, 1), rssMiB: round(rss / 1024, 1), allRenderersPssMiB: round(all / 1024, 1) };
}

// The page's memory from its first frame on (the menu, as a player opens it), in a browser of
// its own: sampled each half second for 12 s; the art worker's end, where the page says.
async function pageMemory(base, options) {
  const browser = await launch();
  try {
    const cdp = await browser.newBrowserCDPSession();
    const ctx = await browser.newContext(options);
    const page = await ctx.newPage();
    await page.goto(`${base}/`);
    await page.waitForFunction(() => window.velkoran && window.velkoran.firstFrameMs !== null);
    const t0 = Date.now();
    const samples = [];
    let endedAt = null;
    while (Date.now() - t0 < 12000) {
      const m = await rendererMemory(cdp);
      const ended = await page.evaluate(() => (window.velkoran.artWorkersEnded ? window.velkoran.artWorkersEnded() : 0));
      if (ended && endedAt === null) endedAt = round((Date.now() - t0) / 1000, 1);
      samples.push({ s: round((Date.now() - t0) / 1000, 1), ...m });
      await page.waitForTimeout(500);
    }
    await ctx.close();
    const pss = samples.map((x) => x.pssMiB);
    return { firstPssMiB: pss[0], peakPssMiB: Math.max(...pss), lastPssMiB: pss[pss.length - 1],
             lastAllRenderersPssMiB: samples[samples.length - 1].allRenderersPssMiB,
             lastRssMiB: samples[samples.length - 1].rssMiB, artWorkerEndedAtS: endedAt, samples };
  } finally {
    await browser.close();
  }
}

const result = { transfer: {}, firstPaint: {}, level20: {}, memory: {} };
if (part('transfer')) {
  result.transfer.gzip = await firstVisit(true);
  result.transfer.plain = await firstVisit(false);
}

const server = await serveSite(site, 0, { gzip: true });
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
// Phones draw canvases on the GPU; here SwiftShader stands in for it (still this machine's CPU,
// but in the GPU process, as on a phone, rather than on the main thread).
const gpuBrowser = await launch({ gpu: true });
try {
  const runs = quick ? 3 : 7;
  if (part('paint')) {
    result.firstPaint.phone = await firstPaints(browser, base, phone, true, runs);
    result.firstPaint['phone-gpu'] = await firstPaints(gpuBrowser, base, phone, true, runs);
    result.firstPaint.desktop = await firstPaints(browser, base, desktop, false, runs);
  }
  if (part('memory')) result.memory.phone = await pageMemory(base, phone);
  const max = quick ? 20 : 180;
  if (part('run')) {
    result.level20.phone = await level20Run(browser, base, phone, true, max);
    result.level20['phone-gpu'] = await level20Run(gpuBrowser, base, phone, true, max);
    result.level20.desktop = await level20Run(browser, base, desktop, false, max);
  }
} finally {
  await browser.close();
  await gpuBrowser.close();
  server.close();
}

console.log(JSON.stringify(result, null, 2));
const verdict = (ok, what) => console.log(`${ok ? 'within' : 'OVER  '} ${what}`);
// Downloaded once: one full answer (a 304 to a revalidation moves no body).
const once = (f) => f && f.statuses.filter((s) => s === 200).length === 1;
for (const [mode, t] of Object.entries(result.transfer)) {
  const wasm = t.files['/velkoran.wasm'], js = t.files['/velkoran.js'];
  verdict((mode !== 'gzip' || t.bytes <= BUDGET.transferKB * 1024) && once(wasm) && once(js),
          `first visit, ${mode === 'gzip' ? 'gzip' : 'no compression'}: ${t.kb} KB received` +
          `${mode === 'gzip' ? ` (budget ${BUDGET.transferKB} KB)` : ''}; wasm downloaded ${wasm ? wasm.statuses.filter((s) => s === 200).length : 0}x, script ${js ? js.statuses.filter((s) => s === 200).length : 0}x`);
}
for (const [n, f] of Object.entries(result.firstPaint)) {
  const budgeted = n !== 'desktop';
  verdict(!budgeted || f.medianMs <= BUDGET.firstPaintMs,
          `first paint ${n}${budgeted ? ` (${THROTTLE}x CPU throttle)` : ''}: median ${f.medianMs.toFixed(0)} ms, max ${f.maxMs.toFixed(0)} ms` +
          ` (draw calls issued at ${f.drawnMedianMs.toFixed(0)} ms)${budgeted ? ` (budget ${BUDGET.firstPaintMs} ms)` : ''}`);
}
for (const [n, m] of Object.entries(result.memory)) {
  verdict(m.lastPssMiB <= BUDGET.memoryMiB,
          `memory ${n}: the page's renderer ${m.firstPssMiB} MiB at the first frame, peak ${m.peakPssMiB}, ` +
          `${m.lastPssMiB} MiB 12 s on (budget ${BUDGET.memoryMiB} MiB; every renderer, chromium's own included, ` +
          `${m.lastAllRenderersPssMiB}); art worker ${m.artWorkerEndedAtS === null ? 'still running' : `ended at ${m.artWorkerEndedAtS} s`}`);
}
for (const [n, r] of Object.entries(result.level20)) {
  const budgeted = n !== 'desktop';
  verdict(r.finished && r.stepsPerSecond >= 59 && (!budgeted || r.mainThread.p95Ms <= BUDGET.mainThreadP95Ms),
          `level 20 ${n}${budgeted ? ` (${THROTTLE}x CPU throttle)` : ''}: ${r.frames} frames over ${r.seconds} s${r.finished ? ' to the finish' : ' (no finish)'},` +
          ` ${r.stepsPerSecond} steps/s; main thread ${r.mainThread.meanMs} ms mean, ${r.mainThread.p95Ms} ms p95 a frame` +
          ` (script ${r.script.meanMs} ms mean)${budgeted ? ` (budget ${BUDGET.mainThreadP95Ms} ms p95, 60 fps)` : ''}`);
}
