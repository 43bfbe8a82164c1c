// The program (velkoran.wasm, its main never run) off the page's thread. The page starts two:
// - the art worker draws each art frame requested and sends it back as a bitmap; the page
//   paints with it once it arrives (a frame needed before then is made on the page);
// - the sound worker replays the game's sound calls, a frame's worth at a time, into a mixer
//   of its own (the same calls make the same samples as the game's) and sends each frame's
//   samples to the device: the AudioWorklet's port, or the page where there is no worklet.
//
// Nothing is downloaded twice: the page's first message hands over the program it compiled,
// and the script comes from the browser's cache (the page has just loaded it).
// Its own names in a scope of its own: velkoran.js's are global here.
(function () {
var queue = [];      // art requests, or runs of sound calls
var sound = false;   // which of the two this is
var ready = false;
var wasm; // undefined until the page says, then its compiled module or null

var atlasScale = 0; // the glyph atlas asked for, first of all
var list = 0;       // the number of the last list of art requests
var making = 0;     // pictures on their way to the page

// One picture at a time, each on a task of its own: it goes to the page as soon as it is made
// (rather than all of them once the whole list is), and only a few are ever on their way.
var next = 0; // the timer of the next picture
function drain() {
  if (sound) return mix();
  if (ready && atlasScale) {
    var scale = atlasScale;
    atlasScale = 0;
    var ap = Module._velkoran_make_atlas(scale);
    var aw = Module._velkoran_art_frame_width(), ah = Module._velkoran_art_frame_height();
    if (ap) sendAtlas(scale, new Uint8ClampedArray(Module.HEAPU8.buffer, ap, aw * ah * 4).slice(), aw, ah);
  }
  if (next) return;
  while (ready && queue.length) {
    var r = queue.shift();
    var ptr = Module._velkoran_make_art_frame(r.art, r.frame, r.scale);
    var w = Module._velkoran_art_frame_width(), h = Module._velkoran_art_frame_height();
    if (!ptr || w <= 0 || h <= 0) { // no pixels: the page need not wait for it
      postMessage({ t: 'none', art: r.art, frame: r.frame, scale: r.scale });
      continue;
    }
    var px = new Uint8ClampedArray(Module.HEAPU8.buffer, ptr, w * h * 4).slice();
    send({ art: r.art, frame: r.frame, scale: r.scale, w: w, h: h }, px);
    if (queue.length) next = setTimeout(function () { next = 0; drain(); }, 0);
    return;
  }
  idle();
}

// All asked for is made and sent: the page may end this worker (after every picture, since
// messages arrive in order).
function idle() {
  if (ready && list && !atlasScale && !queue.length && !making) postMessage({ t: 'idle', list: list });
}

// The picture goes over as a bitmap made here, so the page has nothing to decode; where a
// worker cannot make bitmaps, as pixels.
function send(m, px) {
  if (typeof createImageBitmap === 'undefined') {
    m.px = px;
    postMessage(m, [px.buffer]);
    return;
  }
  making++;
  createImageBitmap(new ImageData(px, m.w, m.h)).then(function (bmp) {
    m.bmp = bmp;
    postMessage(m, [bmp]);
    making--;
    idle();
  });
}

// The atlas as two bitmaps, one for the page's painter and one for the paint worker.
function sendAtlas(scale, px, w, h) {
  var m = { t: 'atlas', scale: scale, w: w, h: h };
  if (typeof createImageBitmap === 'undefined') {
    m.px = px;
    postMessage(m, [px.buffer]);
    return;
  }
  var data = new ImageData(px, w, h);
  making++;
  Promise.all([createImageBitmap(data), createImageBitmap(data)]).then(function (b) {
    m.bmp = b[0];
    m.bmp2 = b[1];
    postMessage(m, b);
    making--;
    idle();
  });
}

// --- sound ---------------------------------------------------------------------------------
var device = { on: false, port: null, ratio: 1, phase: 0, pushed: 0, peak: 0, recent: [], blocks: 0 };
var preparing = false;

function mix() {
  while (ready && queue.length) {
    var calls = queue.shift();
    Module.HEAPU8.set(calls, Module._velkoran_sound_room(calls.length));
    var frames = Module._velkoran_sound_replay();
    var ptr = Module._velkoran_sound_samples();
    // Until the device plays (the gesture, the worklet) the samples are dropped, but every
    // frame is mixed: the mixer stays where the game is.
    if (!device.on) continue;
    for (var k = 0; k < frames; k++)
      push(new Int16Array(Module.HEAPU8.buffer, ptr + k * 800 * 2 * 2, 800 * 2));
  }
  if (ready && !preparing) prepare();
}

// The effects made ahead of their first play, one between runs of calls.
function prepare() {
  preparing = true;
  setTimeout(function () {
    preparing = false;
    if (Module._velkoran_sound_prepare()) prepare();
  }, 0);
}

// One frame's stereo samples to the device, resampled when it would not run at the mixer's
// rate.
function push(src) {
  var frames = src.length / 2, ratio = device.ratio;
  var n = ratio === 1 ? frames : Math.floor((frames - device.phase) * ratio);
  if (n <= 0) return;
  var l = new Float32Array(n), r = new Float32Array(n), top = 0;
  for (var k = 0; k < n; k++) {
    var pos = ratio === 1 ? k : device.phase + k / ratio, j = Math.floor(pos), t = pos - j;
    var j1 = Math.min(j + 1, frames - 1);
    var l0 = src[j * 2], l1 = src[j1 * 2], r0 = src[j * 2 + 1], r1 = src[j1 * 2 + 1];
    l[k] = (l0 + (l1 - l0) * t) / 32768;
    r[k] = (r0 + (r1 - r0) * t) / 32768;
    var m = l[k] > 0 ? l[k] : -l[k];
    if (m > top) top = m;
  }
  if (ratio !== 1) device.phase = device.phase + n / ratio - frames;
  device.pushed += n;
  if (top > device.peak) device.peak = top;
  device.recent.push(top);
  if (device.recent.length > 12) device.recent.shift(); // about a fifth of a second
  var blk = { l: l, r: r };
  if (device.port) device.port.postMessage(blk, [l.buffer, r.buffer]);
  else postMessage({ t: 'block', l: l, r: r }, [l.buffer, r.buffer]);
  // What is heard now, for the page's figures, a few times a second.
  if (++device.blocks % 6 === 0)
    postMessage({ t: 'level', pushed: device.pushed, peak: device.peak, level: Math.max.apply(null, device.recent) });
}

self.onmessage = function (e) {
  var m = e.data;
  if (m.t === 'art') { // art requests: a new list replaces what is still waiting
    queue = m.list.slice();
    list = m.n;
  } else if (m instanceof Uint8Array) { // a run of sound calls
    queue.push(m);
  } else if (m.t === 'atlas') {
    atlasScale = m.scale;
  } else if (m.t === 'out') { // the device is playing: where the samples go, at its rate
    device.on = true;
    device.port = m.port || null;
    device.ratio = m.ratio;
  } else { // the program, first of all
    if (wasm !== undefined) return;
    wasm = m.wasm || null;
    sound = !!m.sound;
    load();
    return;
  }
  drain();
};

var Module = self.Module = {
  noInitialRun: true,
  print: function () {},
  printErr: function () {},
  instantiateWasm: function (imports, done) {
    var go = function () {
      var made = wasm
        ? WebAssembly.instantiate(wasm, imports).then(function (i) { return { instance: i, module: wasm }; })
        : fetch('velkoran.wasm', { cache: 'force-cache', credentials: 'same-origin' })
            .then(function (r) { return r.arrayBuffer(); })
            .then(function (b) { return WebAssembly.instantiate(b, imports); });
      made.then(function (r) { done(r.instance, r.module); }, function (err) { throw err; });
    };
    go();
    return {};
  },
  onRuntimeInitialized: function () {
    ready = true;
    drain();
  },
};

// The script once the page has handed over the program: by then the page has loaded it, so
// it comes from the browser's cache.
function load() {
  fetch('velkoran.js', { cache: 'force-cache', credentials: 'same-origin' })
    .then(function (r) { return r.text(); })
    .then(function (text) {
      importScripts(URL.createObjectURL(new Blob([text], { type: 'text/javascript' })));
    });
}
})();
