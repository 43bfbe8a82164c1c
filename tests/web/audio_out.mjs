// The sound device's worklet (web/audio_worklet.js) run in node over a stand-in of the audio
// thread: a queue that runs dry while a loud tone plays (the page stopped making frames) fades
// out in a few ms rather than falling to zero in one sample, and the tone that comes back
// fades in; no step between two samples is a click.
// node audio_out.mjs [WORKLET]
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

const file = resolve(process.argv[2] || 'web/audio_worklet.js');
const rate = 48000;
let Processor = null;
globalThis.sampleRate = rate;
globalThis.AudioWorkletProcessor = class { constructor() { this.port = {}; } };
globalThis.registerProcessor = (name, cls) => { Processor = cls; };
new Function(readFileSync(file, 'utf8'))();

const out = new Processor();
// A frame's worth of a 443 Hz tone at 0.8, going on from where the last one stopped.
let phase = 0;
const frame = () => {
  const n = rate / 60, l = new Float32Array(n);
  for (let i = 0; i < n; i++) l[i] = 0.8 * Math.sin(2 * Math.PI * 443 * (phase++) / rate);
  out.port.onmessage({ data: { l, r: l.slice() } });
};
const heard = [];
const quanta = (count) => {
  for (let q = 0; q < count; q++) {
    const l = new Float32Array(128), r = new Float32Array(128);
    out.process([], [[l, r]]);
    heard.push(...l);
  }
};

let failed = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} audio out: ${what}`);
  if (!ok) failed = 1;
};

// Play a while, run dry for a tenth of a second mid-tone, then play on.
for (let i = 0; i < 6; i++) frame();
quanta(30);                       // 3840 samples: the 4800 queued, less the rest
const dryFrom = heard.length;
quanta(40);                       // what was queued plays out, then nothing comes
const backFrom = heard.length;
for (let i = 0; i < 3; i++) frame();
quanta(20);

const steps = heard.slice(1).map((v, i) => Math.abs(v - heard[i]));
// The tone itself moves at most 0.8 * 2 * pi * 440 / 48000 (0.046) a sample.
const toneStep = 0.8 * 2 * Math.PI * 443 / rate;
check(Math.max(...steps) <= toneStep * 1.05, `largest step between samples ${Math.max(...steps).toFixed(4)} (the tone's own ${toneStep.toFixed(4)})`);
// It ran dry 960 samples in: silent 15 ms after.
const quiet = heard.slice(dryFrom + 960 + 720, backFrom).every((v) => Math.abs(v) < 1e-3);
check(quiet, 'silent within 15 ms of running dry');
const back = heard.slice(backFrom + 480, backFrom + 1200);
check(Math.max(...back.map(Math.abs)) > 0.75, 'the tone back at its level after the fade in');
process.exit(failed);
