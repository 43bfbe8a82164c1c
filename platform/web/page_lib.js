// The page itself: its address, a fresh seed, the phone's vibration, the word that the
// first frame is up, and shared runs (a link's run inflated, a finished run packed and offered).
mergeInto(LibraryManager.library, {
  velk_buzz__deps: ['$VK', '$VK_still'],
  velk_buzz: function (ms) {
    if (VK_still() || typeof navigator.vibrate !== 'function') return;
    try { navigator.vibrate(ms); } catch (e) { /* not allowed before the first touch */ }
  },

  velk_page_query: function () {
    return allocateUTF8(String(window.location.search || ''));
  },

  velk_fresh_seed: function () {
    var w = new Uint32Array(2);
    crypto.getRandomValues(w);
    return (w[0] & 0x1fffff) * 4294967296 + w[1]; // 53 bits: exact in a double
  },

  velk_first_frame_drawn: function () {
    if (!window.velkoran) return;
    window.velkoran.firstFrameMs = performance.now();
    if (window.velkoran.onFirstFrame) window.velkoran.onFirstFrame();
  },

  // --- shared runs: ?watch= is a run's text, raw-deflated and base64url-packed ---------------
  // The limits are the game's own (core/run_record.h): the C++ side reads the text again with
  // every limit of a run; here they only keep a hostile link from costing memory.
  $VK_RUN: {
    maxLink: 256 * 1024,
    maxText: 512 * 1024,
  },

  velk_unpack_watch__deps: ['$VK_RUN'],
  velk_unpack_watch: function () {
    var packed = new URLSearchParams(window.location.search).get('watch');
    if (packed === null) return 0;
    // Always after main() has returned, whether the answer is at once or inflated later.
    var done = function (text, why) {
      Promise.resolve().then(function () {
        var t = text === null ? 0 : allocateUTF8(text);
        var e = why === null ? 0 : allocateUTF8(why);
        Module['_velkoran_watch_unpacked'](t, e);
      });
    };
    var fail = function (why) { done(null, why); };
    if (packed === '') { fail('the link holds no run'); return 1; }
    if (packed.length > VK_RUN.maxLink) { fail("the link is longer than any run's"); return 1; }
    var bytes;
    try {
      var b64 = packed.replace(/=+$/, '');
      if (!/^[A-Za-z0-9_-]*$/.test(b64) || b64.length % 4 === 1) throw new Error('letters');
      var bin = atob(b64.replace(/-/g, '+').replace(/_/g, '/'));
      bytes = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
    } catch (e) {
      fail('the link is not a packed run (it holds letters base64url has not)');
      return 1;
    }
    if (typeof DecompressionStream !== 'function') {
      fail('this browser cannot unpack a shared run');
      return 1;
    }
    (async function () {
      var reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
      var parts = [], size = 0;
      try {
        for (;;) {
          var r = await reader.read();
          if (r.done) break;
          size += r.value.length;
          // Inflating stops at a run's size: a small link that would grow huge costs no more.
          if (size > VK_RUN.maxText) {
            reader.cancel().catch(function () {});
            fail("the link's run it unpacks to more than a run can hold");
            return;
          }
          parts.push(r.value);
        }
      } catch (e) {
        fail("the link's run it is cut short or damaged");
        return;
      }
      var all = new Uint8Array(size), at = 0;
      parts.forEach(function (p) { all.set(p, at); at += p.length; });
      // Byte for byte (latin1): a byte that is not plain text reaches the game, which refuses it.
      done(new TextDecoder('latin1').decode(all), null);
    })();
    return 1;
  },

  velk_share_run__deps: ['free'],
  velk_share_run: function (ptr, length) {
    var text = new TextEncoder().encode(UTF8ToString(ptr, length));
    var said = function (label) {
      var p = allocateUTF8(label);
      Module['_velkoran_share_done'](p);
      _free(p);
    };
    (async function () {
      var packed = new Uint8Array(await new Response(
        new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer());
      var bin = '';
      for (var i = 0; i < packed.length; i++) bin += String.fromCharCode(packed[i]);
      var url = window.location.origin + window.location.pathname + '?watch=' +
        btoa(bin).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
      if (window.velkoran) window.velkoran.lastShare = url;
      try {
        if (typeof navigator.share === 'function') {
          await navigator.share({ title: 'VELKORAN', text: 'Watch my run', url: url });
          said('Shared');
          return;
        }
      } catch (e) {
        if (e && e.name === 'AbortError') { said('Share'); return; }
      }
      try {
        await navigator.clipboard.writeText(url);
        said('Link copied');
      } catch (e) {
        said('Link ready');
      }
    })().catch(function () { said('Share'); });
  },

  velk_fly_level: function (level) {
    window.location.assign(window.location.pathname + '?level=' + level);
  },
});
