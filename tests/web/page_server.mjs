// A static file server on 127.0.0.1 for the tests, as a web host would serve the page: each file
// with a validator the browser asks again with (answered "not modified" when it has not), gzipped
// for a browser that takes it where it is text or WebAssembly.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { cpSync, mkdtempSync, readFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

const compressed = new Set([".html", ".js", ".wasm", ".webmanifest"]);
// Each file's gzipped bytes by its validator, made once.
const gzipped = new Map();
const gzip = (tag, body) => {
  if (!gzipped.has(tag)) gzipped.set(tag, gzipSync(body, { level: 9 }));
  return gzipped.get(tag);
};

// Serves the files of `root`; resolves to { url, close, serve, sent } once it listens on a free port.
// `sent` lists every answer: { path, status, bytes } (the bytes of the body as sent).
// serve(folder) puts another folder's files at the same address, as a host does with a new version.
// `slowPage` ({ after, delayMs }) sends index.html up to the end of the text `after`, and the rest
// only `delayMs` later, as a slow network may.
export function servePage(root, slowPage = null) {
  const sent = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      const tag = `"${createHash("sha256").update(body).digest("hex").slice(0, 32)}"`;
      const headers = { "Content-Type": types[extname(file)] || "application/octet-stream", ETag: tag,
        "Cache-Control": "no-cache" };
      if (request.headers["if-none-match"] === tag) {
        sent.push({ path, status: 304, bytes: 0 });
        response.writeHead(304, headers).end();
        return;
      }
      const cut = slowPage && file.endsWith(`${sep}index.html`) ? body.indexOf(slowPage.after) : -1;
      if (cut < 0) {
        const zipped = compressed.has(extname(file)) && /\bgzip\b/.test(request.headers["accept-encoding"] || "");
        const sending = zipped ? gzip(tag, body) : body;
        if (zipped) headers["Content-Encoding"] = "gzip";
        sent.push({ path, status: 200, bytes: sending.length });
        response.writeHead(200, headers);
        response.end(sending);
        return;
      }
      sent.push({ path, status: 200, bytes: body.length });
      response.writeHead(200, headers);
      response.write(body.subarray(0, cut + slowPage.after.length));
      setTimeout(() => response.end(body.subarray(cut + slowPage.after.length)), slowPage.delayMs);
    } catch {
      sent.push({ path, status: 404, bytes: 0 });
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        sent,
        close: () => new Promise((done) => {
          server.close(done);
          // Connections the browser keeps open would hold the server up.
          if (server.closeAllConnections) server.closeAllConnections();
        }),
        serve: (folder) => {
          root = folder;
        },
      });
    });
  });
}

// Runs `body` with a server of `folder`, closed whatever happens, so that no test leaves one behind.
export async function withServer(folder, body) {
  const server = await servePage(folder);
  try {
    return await body(server);
  } finally {
    await server.close();
  }
}

// Two copies of `site` in a new folder whose name starts with `prefix`, as a host has the page
// before and after an update: { versions (the folder), old, next, worker (the next copy's service
// worker, for the test to change), version (the one both copies carry) }.
export function twoVersions(site, prefix) {
  const versions = mkdtempSync(join(tmpdir(), prefix));
  const old = join(versions, "old");
  const next = join(versions, "new");
  cpSync(site, old, { recursive: true });
  cpSync(site, next, { recursive: true });
  const worker = readFileSync(join(next, "service_worker.js"), "utf8");
  return { versions, old, next, worker, version: /const Version = "([0-9a-f]+)"/.exec(worker)[1] };
}
