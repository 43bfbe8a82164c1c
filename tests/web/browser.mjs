// Debian's chromium through playwright-core (never a downloaded browser).
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export function findChromium() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      try {
        accessSync(p, constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error('chromium is not on PATH (install the Debian package chromium)');
}

// gpu: canvas drawn by the GPU process as on a phone (SwiftShader here), not on the main thread.
// extraArgs: more switches (the budget script's net log).
export function launch({ gpu = false, extraArgs = [] } = {}) {
  const args = ['--autoplay-policy=user-gesture-required', ...extraArgs];
  if (gpu) args.push('--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                     '--enable-gpu-rasterization', '--enable-accelerated-2d-canvas');
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}
