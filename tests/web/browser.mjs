// Drives Debian's Chromium for the web tests and benchmarks: reads one JSON command a line on
// standard input and answers one JSON line each. A phone: 390 x 844 CSS pixels, device pixel
// ratio 3, touch. The profile folder is the caller's, so a relaunch finds what the page kept.
//   {"op":"launch","profile":DIR[,"init":JS][,"viewport":{width,height}][,"locale":TAG]}
//                                  (init runs in every page before the page's own scripts;
//                                  locale is the browser's language, "zh-CN")
//   {"op":"open","url":U[,"wait":"frame"|"load"]}  {"op":"reload"}
//   {"op":"new_tab","url":U[,"wait":W]}  {"op":"use_tab","index":I}  {"op":"close_tab"}
//   {"op":"pixels","points":[[X,Y],...]}  (RGB of a screenshot at page points, CSS pixels)
//   {"op":"pixels","rect":[L,T,R,B]}       (the distinct RGB colours of a screenshot inside a rect)
//   {"op":"viewport","width":W,"height":H}  {"op":"offline","on":B}  {"op":"cdp","method":M,"params":P}
//   {"op":"drive","line":L}        {"op":"tap","x":X,"y":Y}, {"op":"click","x":X,"y":Y}
//                                  (a touch, a mouse click; design-canvas coordinates)
//   {"op":"screenshot","file":F}   {"op":"eval","js":EXPR}  {"op":"eval_with","js":FN,"arg":A}
//   {"op":"open_blank","url":U}    {"op":"close"}
//   {"op":"hold","file":F}  {"op":"release","file":F}  (the answer to any request of the site's
//                                  file F waits until it is released)
//   {"op":"dialogs"[,"answer":"accept"|"dismiss"]}  (the kinds of dialog asked since the last
//                                  call; later ones are answered so, at first accepted)
import { execFileSync } from 'node:child_process';
import readline from 'node:readline';
import { chromium } from 'playwright-core';

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/install-web-deps installs it)');
}

const args = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',  // WebGL without a GPU
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--disable-features=Translate,MediaRouter',
  '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
];

let context = null;
let page = null;
let dialogs = [];
let answer = 'accept';
const held = new Map();  // a file of the site -> what lets its requests go on

async function arrive(wait) {
  if (wait === 'load') return;
  await waitForFirstFrame();
}

async function waitForFirstFrame() {
  await page.waitForFunction(() => window.meowsum && window.meowsum.ready && window.meowsum.firstFrame > 0,
                             null, { timeout: 60000, polling: 20 });
}

function watch(p) {
  if (p.meowsumWatched) return;
  p.meowsumWatched = true;
  p.on('pageerror', (e) => process.stderr.write(`page error: ${e.message}\n`));
  p.on('dialog', (d) => {
    dialogs.push(d.type());
    (answer === 'accept' ? d.accept() : d.dismiss()).catch(() => {});
  });
}

const ops = {
  async launch({ profile, init, viewport, locale }) {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(), headless: true, args, locale,
      viewport: viewport || { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
      permissions: ['clipboard-read', 'clipboard-write'],  // the day's share line is copied
    });
    if (init) await context.addInitScript(init);
    context.on('page', watch);
    page = context.pages()[0] || await context.newPage();
    watch(page);
    return {};
  },
  async open({ url, wait }) {
    const start = Date.now();
    await page.goto(url);
    await arrive(wait);
    return { ms: Date.now() - start, firstFrame: await page.evaluate(() => window.meowsum.firstFrame) };
  },
  async new_tab({ url, wait }) {
    page = await context.newPage();
    await page.goto(url);
    await arrive(wait);
    return { index: context.pages().indexOf(page) };
  },
  async use_tab({ index }) {
    page = context.pages()[index];
    await page.bringToFront();
    return {};
  },
  // The last tab closed leaves a blank one, as a browser's new tab.
  async close_tab() {
    await page.close();
    page = context.pages()[0] || await context.newPage();
    await page.bringToFront();
    return {};
  },
  async dialogs({ answer: next }) {
    const seen = dialogs;
    dialogs = [];
    if (next) answer = next;
    return { value: seen };
  },
  async pixels({ points, rect }) {
    const png = (await page.screenshot()).toString('base64');
    const value = await page.evaluate(async ([png, points, rect]) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const g = canvas.getContext('2d');
      g.drawImage(picture, 0, 0);
      const scale = picture.width / innerWidth;
      const at = (v, size) => Math.max(0, Math.min(size - 1, Math.round(v * scale)));
      if (rect) {
        const [l, t, r, b] = [at(rect[0], picture.width), at(rect[1], picture.height), at(rect[2], picture.width), at(rect[3], picture.height)];
        const data = g.getImageData(l, t, Math.max(1, r - l), Math.max(1, b - t)).data;
        const seen = new Set();
        for (let i = 0; i < data.length; i += 4) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        return [...seen].map((c) => [c >> 16, (c >> 8) & 255, c & 255]);
      }
      return points.map(([x, y]) => Array.from(g.getImageData(at(x, picture.width), at(y, picture.height), 1, 1).data.slice(0, 3)));
    }, [png, points, rect]);
    return { value };
  },
  async viewport({ width, height }) {
    await page.setViewportSize({ width, height });
    return {};
  },
  async hold({ file }) {
    let release;
    const gate = new Promise((done) => { release = done; });
    held.set(file, release);
    await context.route((url) => url.pathname.endsWith('/' + file), async (route) => {
      await gate;
      await route.continue();
    });
    return {};
  },
  async release({ file }) {
    held.get(file)();
    held.delete(file);
    return {};
  },
  async offline({ on }) {
    await context.setOffline(on);
    return {};
  },
  // The session stays open: what it emulates ends with it.
  async cdp({ method, params }) {
    if (!page.meowsumSession) page.meowsumSession = await context.newCDPSession(page);
    return { value: await page.meowsumSession.send(method, params || {}) };
  },
  async reload({ wait }) {
    await page.reload();
    await arrive(wait);
    return {};
  },
  async drive({ line }) {
    return { answer: await page.evaluate((l) => window.meowsum.drive(l), line) };
  },
  async tap({ x, y }) {
    const at = await page.evaluate(([x, y]) => window.meowsum.toPage(x, y), [x, y]);
    await page.touchscreen.tap(at.x, at.y);
    return { at };
  },
  async click({ x, y }) {
    const at = await page.evaluate(([x, y]) => window.meowsum.toPage(x, y), [x, y]);
    await page.mouse.click(at.x, at.y);
    return { at };
  },
  async screenshot({ file }) {
    await page.screenshot({ path: file });
    return {};
  },
  async eval({ js }) {
    return { value: await page.evaluate(js) };
  },
  // A function's source and its one argument.
  async eval_with({ js, arg }) {
    return { value: await page.evaluate(`(${js})(${JSON.stringify(arg)})`) };
  },
  // Another page of the site's origin, without the game.
  async open_blank({ url }) {
    await page.goto(url);
    return {};
  },
  async close() {
    if (context) await context.close();
    context = page = null;
    return {};
  },
};

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  let answer;
  try {
    const command = JSON.parse(line);
    answer = { ok: true, ...(await ops[command.op](command)) };
  } catch (e) {
    answer = { ok: false, error: String(e && e.stack || e) };
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
if (context) await context.close();
