// The web build's budgets, measured: the download (gzip), the first frame after navigation
// in headless chromium on 127.0.0.1, and the main-thread script of each frame in play on level
// 20. node bench/web_budget.mjs [SITE_DIR]; prints one JSON object and a verdict per budget.
// Needs the test packages (tests/web: npm ci).
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch } from '../tests/web/browser.mjs';
import { serveSite } from '../tests/web/server.mjs';

const site = resolve(process.argv[2] || 'build/web');
const BUDGET = { downloadKB: 400, firstFrameMs: 500, frameScriptMs: 2 };

const files = readdirSync(site).map((f) => {
  const body = readFileSync(join(site, f));
  return { file: f, bytes: body.length, gzip: gzipSync(body, { level: 9 }).length };
});
const download = files.reduce((n, f) => n + f.gzip, 0);

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

const server = await serveSite(site);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
// Phones draw canvases on the GPU; here SwiftShader stands in for it (still this machine's CPU,
// but in the GPU process, as on a phone, rather than on the main thread).
const gpuBrowser = await launch({ gpu: true });
const result = { download: { gzipBytes: download, files }, firstFrame: {}, play: {} };
try {
  // The first frame, from a fresh profile each time (no cache, no service worker).
  for (const [name, options] of [['phone', phone], ['desktop', desktop]]) {
    const times = [];
    for (let i = 0; i < 7; i++) {
      const ctx = await browser.newContext(options);
      const page = await ctx.newPage();
      await page.goto(`${base}/`); // the page as a player opens it
      await page.waitForFunction(() => window.velkoran && window.velkoran.firstFrameMs !== null);
      times.push(await page.evaluate(() => window.velkoran.firstFrameMs));
      await ctx.close();
    }
    result.firstFrame[name] = { medianMs: quantile(times, 0.5), maxMs: Math.max(...times), runs: times };
  }
  // Play on level 20 (invincible, so the run goes on) for thirty seconds after a warm-up:
  // saboteurs, meteor waves and shooting stars come and go.
  for (const [name, options, b] of [['phone', phone, browser], ['desktop', desktop, browser],
                                     ['phone-gpu', phone, gpuBrowser]]) {
    const ctx = await b.newContext(options);
    const page = await ctx.newPage();
    await page.goto(`${base}/?screen=n1&level=20&seed=3&invincible=1`);
    await page.waitForFunction(() => window.velkoran && window.velkoran.firstFrameMs !== null);
    await page.waitForTimeout(3000);
    await page.evaluate(() => window.velkoran.resetFrameStats());
    const t0 = Date.now();
    await page.waitForTimeout(30000);
    const stats = await page.evaluate(() => window.velkoran.frameStats());
    const seconds = (Date.now() - t0) / 1000;
    const ms = stats.ms;
    result.play[name] = {
      stepsPerSecond: +(stats.steps / seconds).toFixed(1),
      framesDrawn: ms.length,
      meanMs: +(ms.reduce((a, b) => a + b, 0) / ms.length).toFixed(3),
      p95Ms: quantile(ms, 0.95),
      maxMs: Math.max(...ms),
      paintMeanMs: +(stats.paint_ms.reduce((a, b) => a + b, 0) / ms.length).toFixed(3),
    };
    await ctx.close();
  }
} finally {
  await browser.close();
  await gpuBrowser.close();
  server.close();
}

console.log(JSON.stringify(result, null, 2));
const verdict = (ok, what) => console.log(`${ok ? 'within' : 'OVER  '} ${what}`);
verdict(download <= BUDGET.downloadKB * 1024, `download ${(download / 1024).toFixed(1)} KB gzipped (budget ${BUDGET.downloadKB} KB)`);
for (const [n, f] of Object.entries(result.firstFrame))
  verdict(f.medianMs <= BUDGET.firstFrameMs, `first frame ${n} median ${f.medianMs.toFixed(0)} ms, max ${f.maxMs.toFixed(0)} ms (budget ${BUDGET.firstFrameMs} ms)`);
for (const [n, p] of Object.entries(result.play))
  verdict(p.p95Ms <= BUDGET.frameScriptMs && p.stepsPerSecond >= 59,
          `level 20 ${n}: ${p.stepsPerSecond} steps/s, script ${p.meanMs} ms mean, ${p.p95Ms} ms p95 per frame (budget ${BUDGET.frameScriptMs} ms, 60 fps)`);
