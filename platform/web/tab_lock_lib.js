// One tab plays at a time. Two tabs of the game share one storage, and a tab's copy of it
// trails what the other tab stored, so two tabs storing at once would lose a write. The tab
// that plays holds an exclusive Web Lock named for the game; any other tab stops its frames
// before they can store anything, and the game draws its card over the picture it showed last:
// "VELKORAN is open in another tab" with "Play here" (app/other_tab_card.cpp).
// "Play here" asks the playing tab to give way: it stops its frames at once, and its answer
// carries the texts it stored last, which the new tab waits to see in its own storage before
// its first frame, so nothing stored by either tab is lost. A tab that went without a word
// (closed, crashed) lets its lock go with it: a card in sight then plays, once what that tab
// stored last has had a moment to arrive. A browser without Web Locks does the same over a
// BroadcastChannel: the playing tab says so twice a second, and a tab that hears it waits.
// Linked with --js-library.
mergeInto(LibraryManager.library, {
  $VKTab: {
    state: '', // '' not started, 'playing', 'waiting' (the card is up, or not known yet), 'taking' (Play here)
    shown: false, // the card is up
    card: null, // the card's words for a screen reader, and its button for the keyboard
    channel: null,
    release: null, // lets go of the held Web Lock
    heard: 0, // when another tab last said it plays (the fallback)
    beat: 0,
    leftWith: null, // what was stored when this tab gave way
    changed: false, // another tab stored something since (told the game once)
    wanted: false, // this tab means to play (a tab that gave way lets a late lock go again)
    id: '', // this tab's own, drawn at its start (the library's values are fixed when built)
    look: 0, // the card in sight looks now and then whether the lock is free
  },

  $VKTab_texts: function () {
    var out = {};
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (k && k.indexOf('velkoran/') === 0) out[k] = localStorage.getItem(k);
      }
    } catch (e) { /* storage refused: nothing to hand over */ }
    return out;
  },

  // The card itself is drawn by the game in the canvas; the page keeps its words and button
  // out of sight for a screen reader and the keyboard's Tab. While it is up, a card in sight
  // looks every second whether the tab that played is gone.
  $VKTab_card__deps: ['$VKTab', '$VKTab_take', '$VKTab_look'],
  $VKTab_card: function (show) {
    if (!VKTab.card && show) {
      var card = document.createElement('div');
      card.id = 'other-tab';
      card.setAttribute('role', 'dialog');
      card.setAttribute('aria-label', 'VELKORAN is open in another tab');
      card.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
        'clip-path:inset(50%);white-space:nowrap;';
      var title = document.createElement('div');
      title.textContent = 'VELKORAN is open in another tab';
      var here = document.createElement('button');
      here.id = 'play-here';
      here.textContent = 'Play here';
      here.addEventListener('click', function () { VKTab_take(); });
      card.appendChild(title);
      card.appendChild(here);
      document.body.appendChild(card);
      VKTab.card = card;
    }
    VKTab.shown = show;
    if (VKTab.card) VKTab.card.style.display = show ? 'block' : 'none';
    clearInterval(VKTab.look);
    VKTab.look = 0;
    if (show && navigator.locks) VKTab.look = setInterval(VKTab_look, 1000);
  },

  // The tab that played is gone when its lock is free (a handover in progress holds it, or
  // queues for it first): a card the player looks at plays then, once the last stores of the
  // tab that went have had a moment to reach this tab's storage.
  $VKTab_look__deps: ['$VKTab', '$VKTab_play', '$VKTab_yield'],
  $VKTab_look: function () {
    if (VKTab.state !== 'waiting' || document.visibilityState !== 'visible' || VKTab.looking) return;
    VKTab.looking = true;
    var held = null;
    navigator.locks.request('velkoran-play', { ifAvailable: true }, function (lock) {
      VKTab.looking = false;
      if (!lock || VKTab.state !== 'waiting') return null;
      return new Promise(function (resolve) {
        held = resolve;
        VKTab.release = resolve;
        VKTab.wanted = true;
        VKTab.state = 'taking';
        VKTab.waitGone = setTimeout(function () {
          if (VKTab.state === 'taking') VKTab_play(null);
        }, 500);
      });
    }).catch(function () {
      VKTab.looking = false;
      if (held && VKTab.release === held) { // taken from us, as in VKTab_hold
        VKTab.release = null;
        VKTab_yield();
      }
    });
  },

  // Plays from now on, once the storage shows what the tab that gave way stored last.
  $VKTab_play__deps: ['$VKTab', '$VKTab_card', '$VKTab_texts', '$VK'],
  $VKTab_play: function (texts) {
    var start = performance.now();
    var check = function () {
      if (!VKTab.wanted) return; // it gave way meanwhile
      var behind = false;
      if (texts) for (var k in texts) {
        try { if (localStorage.getItem(k) !== texts[k]) behind = true; } catch (e) { /* refused */ }
      }
      // The other tab's last store reaches this tab's storage within moments; after 2 s its
      // own copy is what there is.
      if (behind && performance.now() - start < 2000) return setTimeout(check, 10);
      VKTab.handed = null;
      // Whether another tab stored anything since this one gave way.
      if (VKTab.leftWith) {
        var now = VKTab_texts(), was = VKTab.leftWith;
        for (var n in now) if (now[n] !== was[n]) VKTab.changed = true;
        for (var w in was) if (!(w in now)) VKTab.changed = true;
        VKTab.leftWith = null;
      }
      VKTab.state = 'playing';
      VKTab_card(false);
      // Everything stored meanwhile is read afresh.
      if (VK.storageChanges !== undefined) VK.storageChanges++;
    };
    check();
  },

  // Gives way to another tab: no frame runs after this, and the answer carries what we stored.
  $VKTab_yield__deps: ['$VKTab', '$VKTab_card', '$VKTab_texts'],
  $VKTab_yield: function () {
    if (VKTab.state !== 'playing' && VKTab.state !== 'taking') return;
    VKTab.wanted = false;
    clearTimeout(VKTab.waitGone);
    clearTimeout(VKTab.takeTimer);
    VKTab.state = 'waiting';
    VKTab_card(true);
    VKTab.leftWith = VKTab_texts();
    if (VKTab.channel) VKTab.channel.postMessage({ kind: 'gone', from: VKTab.id, texts: VKTab.leftWith });
    if (VKTab.release) {
      var r = VKTab.release;
      VKTab.release = null;
      r();
    }
  },

  // Holds the Web Lock (waiting for it), then plays once the tab before has handed over.
  $VKTab_hold__deps: ['$VKTab', '$VKTab_play', '$VKTab_yield'],
  $VKTab_hold: function (ifAvailable, onBusy) {
    var held = null;
    navigator.locks.request('velkoran-play', { ifAvailable: ifAvailable }, function (lock) {
      if (!lock) {
        onBusy();
        return null;
      }
      return new Promise(function (resolve) {
        if (!VKTab.wanted) {
          resolve(); // it gave way while it waited for the lock
          return;
        }
        held = resolve;
        VKTab.release = resolve;
        if (VKTab.state !== 'taking' || VKTab.handed) {
          VKTab_play(VKTab.handed || null);
          return;
        }
        // The tab that gave way says what it stored as it lets go; a tab that went without a
        // word (closed, crashed) is not waited for long.
        VKTab.waitGone = setTimeout(function () {
          if (VKTab.state === 'taking') VKTab_play(null);
        }, 1000);
      });
    }).catch(function () {
      // Taken from us (another page asked with steal): this tab stops at once, as if asked.
      if (held && VKTab.release === held) {
        VKTab.release = null;
        VKTab_yield();
      }
    });
  },

  // "Play here".
  $VKTab_take__deps: ['$VKTab', '$VKTab_hold', '$VKTab_play'],
  $VKTab_take: function () {
    if (VKTab.state !== 'waiting') return;
    VKTab.state = 'taking';
    VKTab.wanted = true;
    if (VKTab.channel) VKTab.channel.postMessage({ kind: 'take', from: VKTab.id });
    if (navigator.locks) {
      VKTab_hold(false, function () {});
      return;
    }
    // No Web Locks: the playing tab answers 'gone'; a tab that says nothing for a second has
    // gone anyway.
    VKTab.takeTimer = setTimeout(function () {
      if (VKTab.state === 'taking') VKTab_play(null);
    }, 1000);
  },

  $VKTab_start__deps: ['$VKTab', '$VKTab_card', '$VKTab_hold', '$VKTab_play', '$VKTab_yield'],
  $VKTab_start: function () {
    if (VKTab.state) return;
    VKTab.state = 'waiting';
    VKTab.wanted = true;
    VKTab.id = Math.random().toString(36).slice(2) + performance.now().toString(36);
    if (typeof BroadcastChannel === 'function') {
      VKTab.channel = new BroadcastChannel('velkoran-play');
      VKTab.channel.onmessage = function (e) {
        var m = e.data || {};
        if (m.from === VKTab.id) return;
        if (m.kind === 'take') VKTab_yield();
        if (m.kind === 'gone' && VKTab.state === 'taking') {
          if (navigator.locks) {
            VKTab.handed = m.texts; // the lock comes once the other tab has let go
            if (VKTab.release) {
              clearTimeout(VKTab.waitGone);
              VKTab_play(m.texts);
            }
          } else {
            clearTimeout(VKTab.takeTimer);
            VKTab_play(m.texts);
          }
        }
        if (m.kind === 'here') {
          VKTab.heard = performance.now();
          // Two tabs play (opened together, or one woke from a background tab whose beats
          // were held back): the one in sight plays on, and between two alike the greater id.
          var seen = document.visibilityState === 'visible';
          if (VKTab.state === 'playing' && !navigator.locks &&
              (m.seen !== seen ? !seen : m.from > VKTab.id)) VKTab_yield();
        }
      };
    }
    if (navigator.locks && typeof navigator.locks.request === 'function') {
      VKTab_hold(true, function () {
        VKTab_card(true);
      });
      return;
    }
    if (!VKTab.channel) {
      VKTab.state = 'playing'; // no way to tell other tabs: this one plays
      return;
    }
    // The fallback: listen a moment for a tab that plays, then play if none spoke.
    var beat = function () {
      if (VKTab.state === 'playing')
        VKTab.channel.postMessage({ kind: 'here', from: VKTab.id, seen: document.visibilityState === 'visible' });
    };
    VKTab.beat = setInterval(beat, 500);
    document.addEventListener('visibilitychange', beat); // a tab that wakes says so at once
    setTimeout(function () {
      if (VKTab.state !== 'waiting') return;
      if (performance.now() - VKTab.heard < 1200 && VKTab.heard > 0) VKTab_card(true);
      else VKTab_play(null);
    }, 700);
  },

  // Whether this tab may run its frames now: 1 it plays, 0 its card is up, 2 the card's "Play
  // here" was pressed and the game is on its way over, 3 not known yet (the page has just
  // asked: no frame and no card).
  velk_tab_playing__deps: ['$VKTab', '$VKTab_start'],
  velk_tab_playing: function () {
    VKTab_start();
    if (VKTab.state === 'playing') return 1;
    if (VKTab.state === 'taking') return 2;
    return VKTab.shown ? 0 : 3;
  },

  // Once after a tab comes back from its card: whether another tab stored anything meanwhile.
  velk_tab_changed__deps: ['$VKTab'],
  velk_tab_changed: function () {
    var c = VKTab.changed;
    VKTab.changed = false;
    return c ? 1 : 0;
  },

  // The card's "Play here", pressed in the game's picture.
  velk_tab_play_here__deps: ['$VKTab_take'],
  velk_tab_play_here: function () {
    VKTab_take();
  },
});
