// A small client of Chromium's DevTools protocol over --remote-debugging-pipe
// (file descriptors 3 and 4, messages ended by a NUL byte): no WebSocket and
// no package needed.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function findChromium() {
  for (const name of [process.env.VT_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (name && existsSync(name)) return name;
  }
  return null;
}

export class Browser {
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.closed = false;
    this.stderr = '';
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      for (let end = buffered.indexOf(0); end >= 0; end = buffered.indexOf(0)) {
        const text = buffered.subarray(0, end).toString('utf8');
        buffered = buffered.subarray(end + 1);
        this.dispatch(JSON.parse(text));
      }
    });
    child.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-20000); });
    child.on('exit', () => {
      this.closed = true;
      for (const { reject, method } of this.pending.values()) reject(new Error(`browser exited during ${method}`));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      if (!waiter) return;
      this.pending.delete(message.id);
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message} ${message.error.data || ''}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message.method, message.params, message.sessionId);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closed) return Promise.reject(new Error(`browser closed before ${method}`));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  async close() {
    if (!this.closed) {
      const exited = new Promise((r) => this.child.once('exit', r));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(this.profile, { recursive: true, force: true });
  }

  // A new tab with its own session; `view` sets the viewport. With `fresh`
  // the tab gets a browser context of its own (no cache, no storage shared).
  async newPage(view = {}, { fresh = false } = {}) {
    const params = { url: 'about:blank' };
    if (fresh) params.browserContextId = (await this.send('Target.createBrowserContext')).browserContextId;
    const { targetId } = await this.send('Target.createTarget', params);
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    page.browserContextId = params.browserContextId;
    await page.init(view);
    return page;
  }
}

export async function launchChromium(options = {}) {
  const executable = findChromium();
  if (!executable) throw new Error('chromium not found');
  const profile = mkdtempSync(join(tmpdir(), 'vt-chromium-'));
  const args = [
    '--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--mute-audio', '--hide-scrollbars',
    '--disable-dev-shm-usage',
    '--font-render-hinting=none', ...(options.args || []), 'about:blank',
  ];
  const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  const browser = new Browser(child, profile);
  await browser.send('Browser.getVersion');
  return browser;
}

export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.errors = [];     // console errors, uncaught exceptions, failed loads
    this.console = [];    // every console message as text
    this.eventWaiters = [];
    browser.on((method, params, sessionId) => {
      if (sessionId !== this.sessionId) return;
      this.onEvent(method, params);
      this.eventWaiters = this.eventWaiters.filter((w) => !(w.method === method && w.test(params) && (w.resolve(params), true)));
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  onEvent(method, params) {
    if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || a.type)).join(' ');
      this.console.push(`${params.type}: ${text}`);
      if (params.type === 'error' || params.type === 'assert') this.errors.push(`console.${params.type}: ${text}`);
    } else if (method === 'Runtime.exceptionThrown') {
      const d = params.exceptionDetails;
      this.errors.push(`uncaught: ${d.exception ? d.exception.description : d.text} (${d.url || ''}:${d.lineNumber})`);
    } else if (method === 'Log.entryAdded') {
      const e = params.entry;
      this.console.push(`${e.level}: ${e.text}`);
      if (e.level === 'error') this.errors.push(`log: ${e.text} ${e.url || ''}`);
    }
  }

  waitForEvent(method, test = () => true, timeoutMs = 15000) {
    return new Promise((resolve, reject) => {
      const waiter = { method, test, resolve: (p) => { clearTimeout(timer); resolve(p); } };
      const timer = setTimeout(() => {
        this.eventWaiters = this.eventWaiters.filter((w) => w !== waiter);
        reject(new Error(`timed out waiting for ${method}`));
      }, timeoutMs);
      this.eventWaiters.push(waiter);
    });
  }

  async init(view) {
    if (view.beforeLoad) await this.send('Page.addScriptToEvaluateOnNewDocument', { source: view.beforeLoad });
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Log.enable');
    await this.setView(view);
  }

  async setView({ width = 1280, height = 800, deviceScaleFactor = 1, mobile = false, touch = false } = {}) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
    this.view = { width, height, deviceScaleFactor };
  }

  async goto(url, timeoutMs = 20000) {
    const loaded = this.waitForEvent('Page.loadEventFired', () => true, timeoutMs);
    const result = await this.send('Page.navigate', { url });
    if (result.errorText) throw new Error(`navigation to ${url} failed: ${result.errorText}`);
    await loaded;
  }

  // The value of an expression (awaited when it is a promise), or a thrown Error.
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true, userGesture: true });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`page: ${d.exception ? d.exception.description : d.text}`);
    }
    return r.result.value;
  }

  async waitFor(expression, timeoutMs = 15000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out waiting for ${expression}`);
      await new Promise((r) => setTimeout(r, 25));
    }
  }

  // Two animation frames, so that whatever was drawn is on the screen.
  settle() { return this.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))'); }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png', optimizeForSpeed: true });
    return Buffer.from(data, 'base64');
  }

  mouse(type, x, y, extra = {}) {
    return this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1, buttons: type === 'mouseReleased' ? 0 : 1, ...extra });
  }

  async mouseDrag(from, to, steps = 4) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: from.x, y: from.y, button: 'none', buttons: 0 });
    await this.mouse('mousePressed', from.x, from.y);
    for (let i = 1; i <= steps; ++i) {
      await this.mouse('mouseMoved', from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    }
    await this.mouse('mouseReleased', to.x, to.y);
  }

  async touchDrag(from, to, steps = 4) {
    const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from.x, from.y) });
    for (let i = 1; i <= steps; ++i) {
      const x = from.x + ((to.x - from.x) * i) / steps, y = from.y + ((to.y - from.y) * i) / steps;
      await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
    }
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async close() {
    await this.browser.send('Target.closeTarget', { targetId: this.targetId }).catch(() => {});
    if (this.browserContextId) await this.browser.send('Target.disposeBrowserContext', { browserContextId: this.browserContextId }).catch(() => {});
  }
}
