// The site's scripts as they go out: minified by terser (Debian's node-terser), so the first
// visit moves less. node minify.mjs IN OUT [--global=NAME,...]
// - a .js file: compressed, and its names shortened, top-level ones too except the --global
//   names (those the page and the workers share, as velkoran.js's Module);
// - an .html file: each inline script as above (its top-level names are the page's globals and
//   stay), the style sheet without comments and spaces the browser does not need, the lines
//   without their indentation.
// The same input always makes the same output (the service worker's list holds each file's
// SHA-256).
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { minify } = require('terser');

const [from, to, ...rest] = process.argv.slice(2);
const globals = (rest.find((a) => a.startsWith('--global=')) || '--global=').slice(9).split(',').filter(Boolean);

async function script(code, toplevel) {
  const r = await minify(code, {
    ecma: 2017,
    toplevel,
    compress: { passes: 2 },
    mangle: { reserved: globals },
    format: { comments: false },
  });
  if (r.code === undefined) throw new Error(`${from}: terser made nothing`);
  return r.code;
}

function style(css) {
  return css
    .replace(/\/\*[\s\S]*?\*\//g, '')
    .replace(/\s+/g, ' ')
    .replace(/\s*([{}:;,>])\s*/g, '$1')
    .replace(/;}/g, '}')
    .trim();
}

async function page(html) {
  const parts = [];
  let at = 0;
  // Inline scripts and the style sheet; a <script src> has nothing inside to shrink.
  const re = /<(script|style)>([\s\S]*?)<\/\1>/g;
  for (let m; (m = re.exec(html));) {
    parts.push(html.slice(at, m.index).replace(/\n[ \t]+/g, '\n'));
    parts.push(`<${m[1]}>${m[1] === 'script' ? await script(m[2], false) : style(m[2])}</${m[1]}>`);
    at = m.index + m[0].length;
  }
  parts.push(html.slice(at).replace(/\n[ \t]+/g, '\n'));
  return parts.join('');
}

const text = readFileSync(from, 'utf8');
writeFileSync(to, from.endsWith('.html') ? await page(text) : await script(text, true));
