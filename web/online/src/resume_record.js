// The page's resume record of a room, kept by the browser (localStorage, so per origin: every page
// of the same site reads it) under the room's secret: the seat key, the seats it claimed, whether
// it hosts, how far it had read, and when its tab last said it was still playing. A tab closed
// mid-game leaves it behind, and the same link opened again resumes those seats (web/settings.js);
// the game over, or the room left, it is removed.
export const recordName = (room) => `trizelle.online.room.${room}`;
// A tab that plays says so this often; a record not renewed for StaleMs is no open tab's.
const AliveMs = 1000;
export const StaleMs = 3000;

export function readRecord(room) {
  try {
    const record = JSON.parse(localStorage.getItem(recordName(room)) || "null");
    return record && typeof record.key === "string" ? record : null;
  } catch {
    return null;  // a browser that keeps nothing, or a record damaged: the room is joined afresh
  }
}

// Keeps the record of `client` (a PageCarrier) while it plays a seat, until it leaves the room or
// the game is over. A record of another tab still playing the same room is left alone: one
// player of a room per browser comes back by its link.
export function keepRecord(client) {
  const room = client.secret;
  const ours = (record) => record && record.key === client.key;
  const free = (record) => !record || ours(record) || Date.now() - (record.alive || 0) > StaleMs;
  const write = (record) => {
    try { localStorage.setItem(recordName(room), JSON.stringify(record)); } catch { /* nothing kept */ }
  };
  const forget = () => {
    if (!ours(readRecord(room))) return;
    try { localStorage.removeItem(recordName(room)); } catch { /* nothing kept */ }
  };
  const note = () => {
    if (client.stopped) return;
    const now = client.summary();
    if (!now || !now.started) return;
    if (now.over || now.closed) return forget();
    const seats = now.seats.filter((seat) => seat.mine && seat.claimed).map((seat) => seat.seat);
    if ((seats.length === 0 && !now.host) || !free(readRecord(room))) return;
    write({ key: client.key, seats, host: now.host, seq: client.lastSeq(), alive: Date.now() });
  };
  const alive = setInterval(note, AliveMs);
  client.onEvent(note);
  client.onStop(() => {
    clearInterval(alive);
    forget();
  });
  // The tab going away is no longer playing: the link opened again at once may resume.
  addEventListener("pagehide", () => {
    const record = readRecord(room);
    if (ours(record) && !client.stopped) write({ ...record, alive: 0 });
  });
  note();
}
