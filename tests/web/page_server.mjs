// A static file server on 127.0.0.1 for the tests, as any web host would serve the page.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves the files of `root`; resolves to { url, close, serve } once it listens on a free port.
// serve(folder) puts another folder's files at the same address, as a host does with a new version.
// `slowPage` ({ after, delayMs }) sends index.html up to the end of the text `after`, and the rest
// only `delayMs` later, as a slow network may.
export function servePage(root, slowPage = null) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      const cut = slowPage && file.endsWith(`${sep}index.html`) ? body.indexOf(slowPage.after) : -1;
      if (cut < 0) {
        response.end(body);
        return;
      }
      response.write(body.subarray(0, cut + slowPage.after.length));
      setTimeout(() => response.end(body.subarray(cut + slowPage.after.length)), slowPage.delayMs);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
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
