// Makes the game's art off the main thread: the same program (velkoran.wasm, its main never
// run) draws each frame requested and sends the pixels back. The page paints with them once
// they arrive; a frame needed before then is made on the main thread as before.
//
// Nothing is downloaded twice: the page's first message hands over the program it compiled,
// and the script comes from the browser's cache (the page has just loaded it).
var queue = [];
var ready = false;
var wasm; // undefined until the page says, then its compiled module or null
var whenWasm = null;

function drain() {
  while (ready && queue.length) {
    var r = queue.shift();
    var ptr = Module._velkoran_make_art_frame(r.art, r.frame, r.scale);
    var w = Module._velkoran_art_frame_width(), h = Module._velkoran_art_frame_height();
    if (!ptr || w <= 0 || h <= 0) continue;
    var px = new Uint8ClampedArray(Module.HEAPU8.buffer, ptr, w * h * 4).slice();
    send({ art: r.art, frame: r.frame, scale: r.scale, w: w, h: h }, px);
  }
}

// The picture goes over as a bitmap made here, so the page has nothing to decode; where a
// worker cannot make bitmaps, as pixels.
function send(m, px) {
  if (typeof createImageBitmap === 'undefined') {
    m.px = px;
    postMessage(m, [px.buffer]);
    return;
  }
  createImageBitmap(new ImageData(px, m.w, m.h)).then(function (bmp) {
    m.bmp = bmp;
    postMessage(m, [bmp]);
  });
}

onmessage = function (e) {
  if (!Array.isArray(e.data)) { // the program
    wasm = e.data.wasm || null;
    if (whenWasm) whenWasm();
    return;
  }
  // A new list replaces what is still waiting (the page changed its scale).
  queue = e.data.slice();
  drain();
};

var Module = {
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
    if (wasm !== undefined) go();
    else whenWasm = go;
    return {};
  },
  onRuntimeInitialized: function () {
    ready = true;
    drain();
  },
};

fetch('velkoran.js', { cache: 'force-cache', credentials: 'same-origin' })
  .then(function (r) { return r.text(); })
  .then(function (text) {
    importScripts(URL.createObjectURL(new Blob([text], { type: 'text/javascript' })));
  });
