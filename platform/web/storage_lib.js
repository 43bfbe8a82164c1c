// The page's side of the stored game: localStorage read and written as bytes, and the count
// of changes another tab made to it.
mergeInto(LibraryManager.library, {
  // The stored text crosses to the game as bytes, lossless for any text the item holds: UTF-8
  // with NUL kept (the length travels alongside) and a lone surrogate as its own three bytes
  // (WTF-8), so a pair is never made of a surrogate and the character after it. Bytes back
  // the same way; the game only ever hands back what it read, or plain text of its own.
  $VKText: {
    toBytes: function (s) {
      var out = [];
      for (var i = 0; i < s.length; i++) {
        var c = s.charCodeAt(i);
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < s.length) {
          var d = s.charCodeAt(i + 1);
          if (d >= 0xdc00 && d <= 0xdfff) {
            c = 0x10000 + ((c - 0xd800) << 10) + (d - 0xdc00);
            i++;
          }
        }
        if (c < 0x80) out.push(c);
        else if (c < 0x800) out.push(0xc0 | (c >> 6), 0x80 | (c & 63));
        else if (c < 0x10000) out.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
        else out.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 63), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
      }
      return out;
    },
    fromBytes: function (ptr, len) {
      var parts = [], units = [];
      var i = ptr, end = ptr + len;
      // A byte that starts no whole sequence becomes U+FFFD, as a UTF-8 reader makes it.
      var cont = function (k) { return k < end && (HEAPU8[k] & 0xc0) === 0x80; };
      while (i < end) {
        var b = HEAPU8[i], c = 0xfffd, n = 1;
        if (b < 0x80) c = b;
        else if (b >= 0xc2 && b < 0xe0 && cont(i + 1)) { c = ((b & 31) << 6) | (HEAPU8[i + 1] & 63); n = 2; }
        else if (b >= 0xe0 && b < 0xf0 && cont(i + 1) && cont(i + 2)) {
          c = ((b & 15) << 12) | ((HEAPU8[i + 1] & 63) << 6) | (HEAPU8[i + 2] & 63);
          if (c < 0x800) c = 0xfffd; else n = 3;
        } else if (b >= 0xf0 && b < 0xf5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
          c = ((b & 7) << 18) | ((HEAPU8[i + 1] & 63) << 12) | ((HEAPU8[i + 2] & 63) << 6) | (HEAPU8[i + 3] & 63);
          if (c < 0x10000 || c > 0x10ffff) c = 0xfffd; else n = 4;
        }
        if (c >= 0x10000) units.push(0xd800 + ((c - 0x10000) >> 10), 0xdc00 + ((c - 0x10000) & 1023));
        else units.push(c);
        i += n;
        if (units.length >= 8192) { parts.push(String.fromCharCode.apply(null, units)); units = []; }
      }
      parts.push(String.fromCharCode.apply(null, units));
      return parts.join('');
    },
  },

  velk_storage_get__deps: ['$VKText', 'malloc'],
  velk_storage_get: function (key, statusp, lenp) {
    var v = null;
    try {
      v = window.localStorage.getItem(UTF8ToString(key));
      HEAP32[statusp >> 2] = v === null ? 0 : 1;
    } catch (e) {
      HEAP32[statusp >> 2] = 2; // storage turned off or refused
      v = null;
    }
    if (v === null) return 0;
    var bytes = VKText.toBytes(v);
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAPU8[p + bytes.length] = 0;
    HEAP32[lenp >> 2] = bytes.length;
    return p;
  },

  velk_storage_set__deps: ['$VKText'],
  velk_storage_set: function (key, text, len, errp) {
    try {
      window.localStorage.setItem(UTF8ToString(key), VKText.fromBytes(text, len));
      return 1;
    } catch (e) {
      HEAP32[errp >> 2] = allocateUTF8(String((e && e.name) || e));
      return 0;
    }
  },

  velk_storage_changes__deps: ['$VK'],
  velk_storage_changes: function () {
    if (VK.storageChanges === undefined) {
      VK.storageChanges = 0;
      window.addEventListener('storage', function (e) {
        if (e.key === null || e.key.indexOf('velkoran/') === 0) VK.storageChanges++;
      });
    }
    return VK.storageChanges;
  },
});
