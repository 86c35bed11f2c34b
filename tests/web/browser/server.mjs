// A static server for the site folder, inside the test process: 127.0.0.1 on a port the system
// picks, the MIME types a browser insists on (a module streams only as application/wasm), and
// gzip when the request accepts it, so that the transfer sizes the figures read are the ones a
// real server would send.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.mp3': 'audio/mpeg',
  '.data': 'application/octet-stream',
};

// Formats that are compressed already gain nothing from gzip, and no server would spend on them.
const Precompressed = new Set(['.png', '.woff', '.woff2', '.ogg', '.mp3']);

function typeOf(path) {
  if (path.endsWith('manifest.json')) return 'application/manifest+json';
  return Types[extname(path)] ?? 'application/octet-stream';
}

// The file a request's path names inside root, or null for one that climbs out of it.
function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// Serves root until close(); resolves to { url, close } with url ending in '/'.
export async function serveSite(root) {
  const gzipped = new Map();
  const server = createServer(async (req, res) => {
    const file = fileFor(root, req.url);
    const info = file && (await stat(file).catch(() => null));
    if (!info?.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(file ? 404 : 400, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    let body = await readFile(file);
    // The tests build the site and then serve it; nothing changes under a running server, and
    // no cache may keep one run's files for the next.
    const headers = { 'Content-Type': typeOf(file), 'Cache-Control': 'no-cache' };
    const acceptsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
    if (acceptsGzip && !Precompressed.has(extname(file))) {
      if (!gzipped.has(file)) gzipped.set(file, gzipSync(body, { level: 9 }));
      body = gzipped.get(file);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
