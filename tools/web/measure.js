// SPDX-License-Identifier: MIT
// The browser game's figures for docs/performance.md, in headless Chromium on SwiftShader: the
// time to the first picture on localhost, and the frame rate of a save at a screen size.
//   node tools/web/measure.js SITE_DIR SAVE.db [WxH] [SECONDS]
// (puppeteer-core from tests/web/node_modules; run `npm ci` there first.)
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const [site, save, size = '1080x1920', seconds = '10'] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

const server = http.createServer((req, res) => {
  let p = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  if (p.endsWith('/')) p += 'index.html';
  fs.readFile(path.join(site, path.normalize(p)), (err, data) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(p)] || 'application/octet-stream' });
    res.end(data);
  });
});

server.listen(0, '127.0.0.1', async () => {
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--no-first-run'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args, protocolTimeout: 120000,
                                           userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'liftoff-measure-')) });
  try {
    const page = await browser.newPage();
    page.on('dialog', (d) => d.dismiss());
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    const ready = () => page.waitForFunction(() => Module.liftoffFirstFrameMs !== undefined,
                                             { timeout: 120000 });
    // A fresh page: the first picture after the files have come.
    await page.goto(url);
    await ready();
    const first = await page.evaluate(() => Module.liftoffFirstFrameMs);
    // The save brought in through the page's import, as a player would.
    const input = await page.$('#import-file');
    const reloaded = page.waitForNavigation({ timeout: 120000 });
    await input.uploadFile(save);
    await reloaded;
    await ready();
    await new Promise((r) => setTimeout(r, 2000));
    // How much of the main thread the page's scripts (the game) take, beside the frame rate.
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metric = async (name) =>
      (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
    const script0 = await metric('ScriptDuration'), task0 = await metric('TaskDuration');
    const fps = await page.evaluate((s) => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const tick = () => {
        frames++;
        if (performance.now() - start < s * 1000) requestAnimationFrame(tick);
        else resolve(frames / ((performance.now() - start) / 1000));
      };
      requestAnimationFrame(tick);
    }), Number(seconds));
    const script = (await metric('ScriptDuration')) - script0;
    const task = (await metric('TaskDuration')) - task0;
    console.log(JSON.stringify({ firstFrameMs: Math.round(first), size, save: path.basename(save),
                                 fps: Math.round(fps * 10) / 10,
                                 scriptShare: Math.round((script / Number(seconds)) * 100) / 100,
                                 mainThreadShare: Math.round((task / Number(seconds)) * 100) / 100 }));
  } finally {
    await browser.close();
    server.close();
  }
});
