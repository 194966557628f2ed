// The page's carrier of one room: the log read in order and handed to the game's rules in the
// WebAssembly, the texts the game builds published where it asks, and the page's presence. What
// to send, and what to do when someone wrote first, is the game's (online/page/page_room_opener.cpp).
import { wsconnect } from "@nats-io/nats-core";
import { fromHex, messageId, roomDoor, toHex, withLine } from "./page_crypto.js";
import { RoomReader } from "./room_reader.js";

const PresenceMs = 1000;
// How often the page looks for a computer seat whose machine went silent.
const TakeoverMs = 250;
const WrongLastSequence = 10071;

// The game's calls into the page's room (online/page/page_room.cpp, the C++ PageRoom); each
// answers a number, and its text in Module.trizelleRoomAnswer.
export class GameRoomCalls {
  constructor(module) {
    this.module = module;
  }

  call(name, ...args) {
    const strings = [];
    const run = (index) => {
      if (index === args.length) return this.module[`_trizelle_room_${name}`](...strings);
      if (typeof args[index] !== "string") {
        strings.push(args[index]);
        return run(index + 1);
      }
      return this.module.withCString(args[index], (at) => {
        strings.push(at);
        return run(index + 1);
      });
    };
    this.module.trizelleRoomAnswer = "";
    const result = run(0);
    return { result, text: this.module.trizelleRoomAnswer };
  }
}

export class PageCarrier {
  // `server` is the WebSocket address (ws://HOST:PORT), `secret` the room's 32 hexadecimal digits,
  // `key` the seat key's secret text ("" for a new key).
  constructor(module, { server, secret, key = "", link }) {
    this.room = new GameRoomCalls(module);
    this.server = server;
    this.secret = secret;
    this.link = link;
    const opened = this.room.call("open", secret, key, link);
    if (!opened.result) throw new Error(window.trizellePageTexts.text("en-ligne.pas-ouverte"));
    this.key = opened.text;
    this.name = this.room.call("name").text;
    // Players may write to no room themselves: the room service writes the room's events and the
    // page's presence for whoever shows the room's door, which only the link gives.
    this.door = roomDoor(secret);
    this.logSubject = `trz.v1.room.${this.name}.log`;
    this.presenceSubject = `trz.v1.room.${this.name}.presence`;
    this.writeSubject = `trz.v1.write.${this.name}`;
    this.hereSubject = `trz.v1.here.${this.name}`;
    this.listeners = new Set();
    this.stopListeners = new Set();
    // A page that comes back reads at least as far as it had before it shows the game.
    this.readAtLeast = 0;
    this.reader = null;
    this.presenceCounter = 0;
    this.stopped = false;
  }

  // Called after each message of the log is judged: (sequence, text, verdict 0 applied, 1 refused).
  onEvent(listener) {
    this.listeners.add(listener);
  }

  // Called once the client stops: this page left the room.
  onStop(listener) {
    this.stopListeners.add(listener);
  }

  // Every message the log held when the server last said is in.
  caughtUp() {
    return !this.reopening && this.reader !== null && this.reader.pending === 0 && this.lastSeq() >= this.readAtLeast;
  }

  lastSeq() {
    return this.room.call("last_seq").result;
  }

  summary() {
    return JSON.parse(this.room.call("summary").text);
  }

  async start() {
    this.connection = await wsconnect({
      servers: this.server, user: "player", pass: "player", name: "trizelle-page",
      maxReconnectAttempts: -1, reconnectTimeWait: 250,
    });
    (async () => {
      // Cut off, the page hears nobody, so nobody's silence means anything until it has listened
      // again as long as the rule asks. Back after a loss: read on from the last event applied.
      for await (const status of this.connection.status()) {
        if (status.type === "disconnect") this.cutOff = true;
        if (status.type === "reconnect") {
          this.cutOff = false;
          this.room.call("listening");
          this.reopen();
        }
      }
    })().catch(() => {});
    // The others' presence says who is here: a computer seat whose machine went silent is played on.
    this.presence = this.connection.subscribe(this.presenceSubject, {
      callback: (error, message) => { if (!error && !this.stopped) this.room.call("heard", toHex(message.data)); },
    });
    this.room.call("listening");
    try {
      await this.openReader();
    } catch (error) {
      // Said by the game, in its language, as the desktop says it.
      if (error.unreadable) throw new Error(this.room.call("unreadable", this.server, error.message).text);
      throw error;
    }
    this.sayPresent();
    this.presenceTimer = setInterval(() => this.sayPresent(), PresenceMs);
    this.takeoverTimer = setInterval(() => this.takeOver(), TakeoverMs);
  }

  async openReader() {
    if (this.reader) this.reader.close();
    const reader = new RoomReader(this.connection, this.logSubject, (seq, payload) => this.take(seq, payload),
      () => this.reopen(), this.door);
    this.reader = reader;
    await reader.open(this.lastSeq());
  }

  reopen() {
    if (this.stopped || this.reopening) return;
    this.reopening = true;
    const again = () => this.openReader().then(() => { this.reopening = false; }, () => {
      if (!this.stopped) setTimeout(again, 250);
    });
    again();
  }

  take(seq, payload) {
    if (seq <= this.lastSeq()) return;
    const taken = this.room.call("take", seq, toHex(payload));
    if (taken.result === 2) {
      // Out of step with the mover: read the log again from its start.
      this.reopen();
      return;
    }
    // A game asleep until the players do something must look at what the room did.
    const page = this.room.module.trizellePage;
    if (page && page.wake) page.wake();
    for (const listener of this.listeners) listener(seq, taken.text, taken.result);
  }

  // JetStream stores it only after the event `base` and once per text (online/reader_service.h);
  // its answer comes back through the room service as it came.
  async publish(text, base) {
    const payload = fromHex(this.room.call("seal", text).text);
    try {
      const answer = await this.connection.request(this.writeSubject,
        withLine(`trz1 write ${this.door} ${base} ${messageId(text)}`, payload), { timeout: 2000 });
      const reply = answer.json();
      if (!reply.error) return { status: "stored", seq: reply.seq };
      if (reply.error.err_code === WrongLastSequence) {
        const found = /wrong last sequence: (\d+)/.exec(reply.error.description || "");
        return { status: "raced", seq: found ? Number(found[1]) : 0 };
      }
      return { status: "failed", error: String(reply.error.description) };
    } catch (error) {
      return { status: "failed", error: String(error && error.message || error) };
    }
  }

  sayPresent() {
    if (this.stopped || this.connection.isClosed()) return;
    this.presenceCounter = Math.max(this.presenceCounter + 1, Date.now());
    const text = this.room.call("presence", this.presenceCounter).text;
    this.connection.publish(this.hereSubject,
      withLine(`trz1 here ${this.door}`, fromHex(this.room.call("seal", text).text)));
  }

  // The game's rule says when this page is to send a handover; the log settles a race of two.
  async takeOver() {
    if (this.stopped || this.handingOver || this.cutOff || this.connection.isClosed()) return;
    const due = this.room.call("takeover");
    if (due.result < 0 || !due.text) return;
    this.handingOver = true;
    try {
      await this.publish(due.text, due.result);
    } finally {
      this.handingOver = false;
    }
  }

  async stop() {
    this.stopped = true;
    for (const listener of this.stopListeners) listener();
    clearInterval(this.presenceTimer);
    clearInterval(this.takeoverTimer);
    if (this.reader) this.reader.close();
    if (this.connection) await this.connection.drain().catch(() => {});
    this.room.call("close");
  }
}
