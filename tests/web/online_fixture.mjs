// Online play for the browser's tests: a Trizelle server (nats-server with JetStream and its
// WebSocket listener on 127.0.0.1, started by the C++ tests' own fixture program) and C++ bots
// and headless twins of the game that play seats of a room, as separate processes.
import { spawn } from "node:child_process";
import { generateKeyPairSync, randomBytes } from "node:crypto";
import { closeSync, existsSync, mkdtempSync, openSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The online tests' programs beside the trizelle-headless of the same build, when that build has them.
export function onlinePrograms(headless) {
  if (!headless) return null;
  const build = join(headless, "..", "..");
  const programs = { server: join(build, "tests/online/online_server"), bot: join(build, "tests/online/online_bot") };
  return existsSync(programs.server) && existsSync(programs.bot) ? programs : null;
}

// Starts the server; resolves to { nats, webSocket, stop } once it takes clients. Over TLS (`tls`)
// it takes TLS clients only, by the name localhost, and `authority` is the certificate they trust.
// Without `readers` no reader service serves the rooms: nobody can read a room's log.
export function startServer(programs, { tls = false, readers = true } = {}) {
  const words = tls ? ["--tls"] : readers ? [] : ["--no-readers"];
  const child = spawn(programs.server, words, { stdio: ["pipe", "pipe", "inherit"] });
  let printed = "";
  return new Promise((resolve, reject) => {
    child.on("exit", (code) => reject(new Error(`online_server ended with ${code}: ${printed}`)));
    child.stdout.on("data", (chunk) => {
      printed += chunk;
      const nats = /nats (\d+)/.exec(printed);
      const webSocket = /websocket (\d+)/.exec(printed);
      if (!nats || !webSocket) return;
      resolve({
        nats: tls ? `tls://localhost:${nats[1]}` : `nats://127.0.0.1:${nats[1]}`,
        webSocket: tls ? `wss://localhost:${webSocket[1]}` : `ws://127.0.0.1:${webSocket[1]}`,
        authority: /authority (.*)/.exec(printed)?.[1],
        stop: () => new Promise((done) => {
          if (child.exitCode !== null) return done();
          child.removeAllListeners("exit");
          child.on("exit", done);
          child.stdin.end();
        }),
      });
    });
  });
}

// A seat key as libsodium keeps it: the seed, then the public half, in hexadecimal.
export function newSeatKey() {
  const { publicKey, privateKey } = generateKeyPairSync("ed25519");
  const seed = privateKey.export({ format: "der", type: "pkcs8" }).subarray(-32);
  const open = publicKey.export({ format: "der", type: "spki" }).subarray(-32);
  return Buffer.concat([seed, open]).toString("hex");
}

export const newRoomSecret = () => randomBytes(16).toString("hex");

// Runs a bot: `seat` 0 hosts a game of `players` (`names`, then "Joueur N" for the others),
// waiting for every other seat to be claimed; another seat claims it. `takeBack` asks for a
// take-back (`ask`: at its turn once the room has played that many moves), answers the others'
// (`answer`: "yes" or "no") and stops once one is settled (`stop`). `ca` names the authority of a
// TLS server. `strayMove`: at its turn once the room has played that many moves, the bot first
// publishes a move made from a position of its own, once. Resolves to its result file's fields once
// it ends.
export function runBot(programs, { server, ca, room, seat = 0, players = 2, names = [], takeBack = {}, strayMove = 0 }) {
  const folder = mkdtempSync(join(tmpdir(), "trizelle-online-bot-"));
  const result = join(folder, "result");
  const role = seat === 0 ? ["--host", String(players), ...names.flatMap((name) => ["--name", name])]
    : ["--seat", String(seat)];
  const undo = [...(takeBack.ask ? ["--ask-take-back", String(takeBack.ask)] : []),
    ...(takeBack.answer ? ["--answer", takeBack.answer] : []),
    ...(takeBack.stop ? ["--after-take-back", "stop"] : []), ...(strayMove ? ["--stray-move", String(strayMove)] : [])];
  const child = spawn(programs.bot, ["--server", server, ...(ca ? ["--ca", ca] : []), "--room", room,
    "--key", newSeatKey(), ...role, ...undo,
    "--result", result], { stdio: ["ignore", "inherit", "inherit"] });
  const ended = new Promise((resolve) => {
    child.on("exit", (code) => {
      const fields = { code };
      if (existsSync(result)) {
        for (const line of readFileSync(result, "utf8").split("\n")) {
          const blank = line.indexOf(" ");
          if (blank > 0) fields[line.slice(0, blank)] = line.slice(blank + 1);
        }
      }
      rmSync(folder, { recursive: true, force: true });
      resolve(fields);
    });
  });
  return { ended, kill: () => child.exitCode === null && child.kill("SIGKILL") };
}

// Runs trizelle-headless as a machine of a room, in a scratch folder of its own holding the
// template, with `script` on its input. Resolves, once it ends and its output is closed, to its exit
// status, what it said on its error output and the events of the resume record it kept; `link`
// resolves to the room's link once the twin says it (a host's).
export function runTwin(headless, folder, args, script) {
  writeFileSync(join(folder, "script.txt"), script);
  const input = openSync(join(folder, "script.txt"), "r");
  const child = spawn(headless, args, { cwd: folder, stdio: [input, "pipe", "pipe"] });
  closeSync(input);
  let said = "";
  child.stderr.on("data", (chunk) => { said += chunk; });
  let printed = "";
  const link = new Promise((resolve, reject) => {
    child.stdout.on("data", (chunk) => {
      printed += chunk;
      const found = /^(trizelle:\/\/\S+)$/m.exec(printed);
      if (found) resolve(found[1]);
    });
    child.on("close", () => reject(new Error(`the twin said no link: ${said}`)));
  });
  link.catch(() => {});
  const ended = new Promise((resolve) => {
    child.on("close", (code, signal) => {
      const events = [];
      for (const name of readdirSync(folder).filter((file) => file.endsWith(".resume"))) {
        for (const line of readFileSync(join(folder, name), "latin1").split("\n")) {
          const parts = /^event \d+ (.*)$/.exec(line);
          if (parts && parts[1] !== "-") events.push(parts[1]);
        }
      }
      resolve({ code: signal ?? code, said, events });
    });
  });
  return { ended, link, kill: () => child.exitCode === null && child.signalCode === null && child.kill("SIGKILL") };
}
