// The page's side of the sound: the game's sound calls handed to the sound worker, the
// AudioContext and its output node (a worklet, or a ScriptProcessorNode where none is
// allowed), and the samples pushed from the page where there is no such worker.
mergeInto(LibraryManager.library, {
  // Where a worker mixes (velk_sound_worker), the page sends it the game's sound calls, once
  // the first frame is up (the calls before then wait here: the worker replays them all, so its
  // mixer is where the game's is); it sends the samples straight to the worklet.
  velk_sound_worker__deps: ['$VK'],
  velk_sound_worker: function () {
    VK.soundCalls = [];
    VK.soundByWorker = typeof Worker !== 'undefined' && typeof WebAssembly !== 'undefined';
    return VK.soundByWorker ? 1 : 0;
  },

  velk_sound_calls__deps: ['$VK'],
  velk_sound_calls: function (ptr, len) {
    var calls = HEAPU8.slice(ptr, ptr + len);
    if (VK.soundWorker) VK.soundWorker.postMessage(calls, [calls.buffer]);
    else if (VK.soundCalls) VK.soundCalls.push(calls);
  },

  velk_audio_open__deps: ['$VK'],
  velk_audio_open: function (rate) {
    var A = VK.audio = {
      rate: rate, ctx: null, mode: 'none', node: null, unlocked: false, unlockedBy: '',
      pushed: 0, peak: 0, queue: [], queued: 0, readPos: 0, phase: 0, lastL: 0, lastR: 0,
      recent: [], // the peaks of the last pushes (a frame's samples each): what is heard now
      level: 0,   // what the sound worker last said is heard
      playing: false,
    };
    if (window.velkoran) {
      window.velkoran.audio = function () {
        return {
          mode: A.mode, state: A.ctx ? A.ctx.state : 'none', unlocked: A.unlocked,
          unlockedBy: A.unlockedBy, pushed: A.pushed, peak: A.peak, sampleRate: A.ctx ? A.ctx.sampleRate : 0,
          level: VK.soundWorker ? A.level : A.recent.length ? Math.max.apply(null, A.recent) : 0,
          mixedBy: VK.soundWorker ? 'worker' : 'page',
        };
      };
    }
    // A block of samples for the ScriptProcessorNode's queue.
    A.take = function (blk) {
      A.queue.push(blk);
      A.queued += blk.l.length;
      // After a stall keep the sound in step with the picture: drop the oldest.
      while (A.queued > A.ctx.sampleRate / 10 && A.queue.length > 1) {
        A.queued -= A.queue.shift().l.length;
        A.readPos = 0;
      }
    };
    if (VK.soundByWorker) {
      try {
        var sw = new Worker('program_worker.js');
        sw.postMessage({ wasm: (window.velkoran && window.velkoran.wasmModule) || null, sound: true });
        VK.soundCalls.forEach(function (c) { sw.postMessage(c, [c.buffer]); });
        VK.soundCalls = null;
        sw.onmessage = function (e) {
          var m = e.data;
          if (m.t === 'level') {
            A.pushed = m.pushed;
            A.peak = m.peak;
            A.level = m.level;
          } else if (m.t === 'block' && A.ctx) {
            A.take({ l: m.l, r: m.r });
          }
        };
        VK.soundWorker = sw;
      } catch (e) {
        console.warn('velkoran: no sound worker: ' + e);
      }
    }
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    try {
      A.ctx = new AC({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (e) {
      try { A.ctx = new AC(); } catch (e2) { return; }
    }
    var ctx = A.ctx;
    // Once the device plays and its node is there, the sound worker sends it the samples: the
    // worklet through a channel of their own, the ScriptProcessorNode through the page.
    var play = function () {
      if (A.playing || !A.node || !A.unlocked || !VK.soundWorker) return;
      A.playing = true;
      var ratio = ctx.sampleRate / A.rate;
      if (A.mode === 'worklet') {
        var ch = new MessageChannel();
        A.node.port.postMessage({ port: ch.port1 }, [ch.port1]);
        VK.soundWorker.postMessage({ t: 'out', port: ch.port2, ratio: ratio }, [ch.port2]);
      } else {
        VK.soundWorker.postMessage({ t: 'out', port: null, ratio: ratio });
      }
    };
    // Where a worklet is not allowed (plain http on a LAN address) a ScriptProcessorNode pulls
    // the same queue on the main thread.
    var fallback = function () {
      if (A.node) return;
      var sp = ctx.createScriptProcessor(1024, 0, 2);
      // A queue that runs dry fades out, and the sound that comes back fades in, as in the
      // worklet (audio_worklet.js).
      var f = { dry: true, lastL: 0, lastR: 0, tailL: 0, tailR: 0, ramp: 0,
                decay: Math.exp(-1 / (0.002 * ctx.sampleRate)), rampLen: Math.round(0.005 * ctx.sampleRate) };
      sp.onaudioprocess = function (ev) {
        var l = ev.outputBuffer.getChannelData(0), r = ev.outputBuffer.getChannelData(1);
        for (var k = 0; k < l.length; k++) {
          var blk = A.queue[0];
          f.tailL *= f.decay;
          f.tailR *= f.decay;
          if (!blk) {
            if (!f.dry) { f.dry = true; f.tailL = f.lastL; f.tailR = f.lastR; f.ramp = 0; }
            l[k] = f.lastL = f.tailL;
            r[k] = f.lastR = f.tailR;
            continue;
          }
          f.dry = false;
          var vl = blk.l[A.readPos], vr = blk.r[A.readPos];
          if (f.ramp < f.rampLen) {
            var g = ++f.ramp / f.rampLen;
            vl = Math.max(-1, Math.min(1, vl * g + f.tailL));
            vr = Math.max(-1, Math.min(1, vr * g + f.tailR));
          }
          l[k] = f.lastL = vl;
          r[k] = f.lastR = vr;
          if (++A.readPos >= blk.l.length) { A.queue.shift(); A.queued -= blk.l.length; A.readPos = 0; }
        }
      };
      sp.connect(ctx.destination);
      A.node = sp;
      A.mode = 'script-processor';
      play();
    };
    if (window.isSecureContext && ctx.audioWorklet) {
      ctx.audioWorklet.addModule('audio_worklet.js').then(function () {
        A.node = new AudioWorkletNode(ctx, 'velkoran-out', { numberOfInputs: 0, outputChannelCount: [2] });
        A.node.connect(ctx.destination);
        A.mode = 'worklet';
        play();
      }).catch(fallback);
    } else {
      fallback();
    }
    // touchstart does not count as the gesture that allows sound; these do.
    var unlock = function (ev) {
      if (A.unlocked) return;
      ctx.resume().then(function () {
        if (A.unlocked || ctx.state !== 'running') return;
        A.unlocked = true;
        A.unlockedBy = ev.type;
        ['touchend', 'pointerup', 'keydown'].forEach(function (t) {
          document.removeEventListener(t, unlock, true);
        });
        play();
      });
    };
    ['touchend', 'pointerup', 'keydown'].forEach(function (t) {
      document.addEventListener(t, unlock, true);
    });
  },

  velk_audio_push__deps: ['$VK'],
  velk_audio_push: function (ptr, count, channels) {
    var A = VK.audio;
    if (!A || !A.ctx || !A.node || A.ctx.state !== 'running') return; // dropped until unlocked
    var frames = (count / channels) | 0, src = HEAP16.subarray(ptr >> 1, (ptr >> 1) + count);
    // Linear resampling when the device would not run at the mixer's rate.
    var ratio = A.ctx.sampleRate / A.rate;
    var n = ratio === 1 ? frames : Math.floor((frames - A.phase) * ratio);
    if (n <= 0) return;
    var l = new Float32Array(n), r = new Float32Array(n), top = 0;
    for (var k = 0; k < n; k++) {
      var pos = ratio === 1 ? k : A.phase + k / ratio, j = Math.floor(pos), t = pos - j;
      var j1 = Math.min(j + 1, frames - 1);
      var l0 = src[j * channels], l1 = src[j1 * channels];
      var r0 = src[j * channels + channels - 1], r1 = src[j1 * channels + channels - 1];
      l[k] = (l0 + (l1 - l0) * t) / 32768;
      r[k] = (r0 + (r1 - r0) * t) / 32768;
      var m = l[k] > 0 ? l[k] : -l[k];
      if (m > top) top = m;
    }
    if (top > A.peak) A.peak = top;
    A.recent.push(top);
    if (A.recent.length > 12) A.recent.shift(); // about a fifth of a second
    if (ratio !== 1) A.phase = A.phase + n / ratio - frames;
    A.pushed += n;
    if (A.mode === 'worklet') A.node.port.postMessage({ l: l, r: r }, [l.buffer, r.buffer]);
    else A.take({ l: l, r: r });
  },
});
