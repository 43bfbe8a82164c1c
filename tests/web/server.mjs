// A static file server for the built site, on 127.0.0.1 only. Paths are resolved inside the
// site folder; anything that would leave it is refused. Like a static host it sends an ETag and
// answers a matching If-None-Match with 304 ({ etag: false }: a bare host without either); with
// { gzip: true } it compresses what a host compresses (text and wasm, not PNG) for browsers that
// accept it. { log } receives one { path, status, bytes, encoding } per response (bytes: the
// body as sent).
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
};
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.webmanifest', '.json']);

export function serveSite(root, port = 0, { gzip = false, etag = true, log = null } = {}) {
  const base = resolve(root);
  const packed = new Map(); // file -> { mtime, body } compressed once, as a host keeps it
  const server = createServer(async (req, res) => {
    let path = '?';
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      let file = resolve(join(base, normalize(path)));
      if (file !== base && !file.startsWith(base + sep)) throw new Error('outside');
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file);
      }
      const ext = extname(file);
      const zip = gzip && COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      let entry = packed.get(file + zip);
      if (!entry || entry.mtime !== info.mtimeMs) {
        const raw = await readFile(file);
        const body = zip ? gzipSync(raw, { level: 6 }) : raw;
        entry = { mtime: info.mtimeMs, body, etag: `"${createHash('sha1').update(raw).digest('hex').slice(0, 16)}${zip ? '-gz' : ''}"` };
        packed.set(file + zip, entry);
      }
      const headers = {
        'content-type': TYPES[ext] || 'application/octet-stream',
        'cache-control': 'no-cache',
      };
      if (etag) headers.etag = entry.etag;
      if (gzip) headers.vary = 'Accept-Encoding';
      if (zip) headers['content-encoding'] = 'gzip';
      if (etag && req.headers['if-none-match'] === entry.etag) {
        res.writeHead(304, headers);
        res.end();
        if (log) log({ path, status: 304, bytes: 0, encoding: zip ? 'gzip' : '' });
        return;
      }
      res.writeHead(200, headers);
      res.end(entry.body);
      if (log) log({ path, status: 200, bytes: entry.body.length, encoding: zip ? 'gzip' : '' });
    } catch {
      res.writeHead(404, { 'content-type': 'text/plain' });
      res.end('not found');
      if (log) log({ path, status: 404, bytes: 9, encoding: '' });
    }
  });
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok(server)));
}

// node server.mjs SITE_DIR [PORT] [--gzip]: serves until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const gzip = args.includes('--gzip');
  const [root = 'build/web', port = '8080'] = args.filter((a) => a !== '--gzip');
  serveSite(root, Number(port), { gzip }).then((s) => {
    console.log(`VELKORAN on http://127.0.0.1:${s.address().port}/${gzip ? ' (gzip)' : ''}`);
  });
}
