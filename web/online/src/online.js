// The page's online play, loaded only when a room is asked for: the room's client over the
// server's WebSocket listener, and the cryptography lent to the game's rules.
import { pageCrypto } from "./page_crypto.js";
import { pageLink, readPageLink } from "./page_link.js";
import { keepRecord, readRecord } from "./resume_record.js";
import { RoomClient } from "./room_client.js";

window.Module = window.Module || {};
window.Module.trizelleCrypto = pageCrypto;

// The room the game (or the panel, to show its seats) asks for: a page link, or a host's server
// and new room. A client of that very room already reading it is kept, with its key.
async function connectForGame(module, { link = "", server = "", secret = "" }) {
  const online = module.trizelleOnline || (module.trizelleOnline = { client: null });
  const wanted = link ? readPageLink(link) : { server, room: secret };
  if (!wanted || !/^wss?:\/\//.test(wanted.server) || !/^[0-9a-f]{32}$/.test(wanted.room)) {
    throw new Error(window.trizellePageTexts.text("en-ligne.lien-refuse", { link: link || server }));
  }
  const kept = online.client;
  if (kept && kept.server === wanted.server && kept.secret === wanted.room) return kept;
  if (kept) await kept.stop();
  online.client = null;
  // The seat key stays with the tab: a page started again (a seat picked, a reload) is the same
  // player. A tab closed mid-game leaves it in the room's resume record, for the link opened again.
  const keyName = `trizelle.online.key.${wanted.room}`;
  let key = "";
  try { key = sessionStorage.getItem(keyName) || ""; } catch { /* a browser that keeps nothing */ }
  const settings = { server: wanted.server, secret: wanted.room, key, link: pageLink(wanted.server, wanted.room) };
  let client;
  try {
    client = new RoomClient(module, settings);
  } catch {
    client = new RoomClient(module, { ...settings, key: "" });  // a kept key the game cannot read
  }
  try { sessionStorage.setItem(keyName, client.key); } catch { /* the next start makes a new key */ }
  const record = readRecord(wanted.room);
  if (record && record.key === client.key) client.readAtLeast = Number(record.seq) || 0;
  try {
    await client.start();
  } catch (error) {
    await client.stop();
    throw error;
  }
  online.client = client;
  keepRecord(client);
  client.onEvent(() => document.dispatchEvent(new Event("trizelle-online")));
  document.dispatchEvent(new Event("trizelle-online"));
  return client;
}

window.TrizelleOnline = { connectForGame, pageLink, readPageLink };
