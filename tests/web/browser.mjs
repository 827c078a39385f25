// Drives Debian's Chromium for the web tests and benchmarks: reads one JSON command a line on
// standard input and answers one JSON line each. A phone: 390 x 844 CSS pixels, device pixel
// ratio 3, touch. The profile folder is the caller's, so a relaunch finds what the page kept.
//   {"op":"launch","profile":DIR}  {"op":"open","url":U}  {"op":"reload"}
//   {"op":"drive","line":L}        {"op":"tap","x":X,"y":Y}, {"op":"click","x":X,"y":Y}
//                                  (a touch, a mouse click; design-canvas coordinates)
//   {"op":"screenshot","file":F}   {"op":"eval","js":EXPR}  {"op":"eval_with","js":FN,"arg":A}
//   {"op":"open_blank","url":U}    {"op":"close"}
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

async function waitForFirstFrame() {
  await page.waitForFunction(() => window.meowsum && window.meowsum.ready && window.meowsum.firstFrame > 0,
                             null, { timeout: 60000, polling: 20 });
}

const ops = {
  async launch({ profile }) {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(), headless: true, args,
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    page = context.pages()[0] || await context.newPage();
    page.on('pageerror', (e) => process.stderr.write(`page error: ${e.message}\n`));
    return {};
  },
  async open({ url }) {
    const start = Date.now();
    await page.goto(url);
    await waitForFirstFrame();
    return { ms: Date.now() - start, firstFrame: await page.evaluate(() => window.meowsum.firstFrame) };
  },
  async reload() {
    await page.reload();
    await waitForFirstFrame();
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
