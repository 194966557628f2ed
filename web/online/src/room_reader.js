// The page's reader of one room's log: a consumer of its own on the server, made for it by the
// server side's reader service (players may make none themselves), delivering in order to an inbox.
import { createInbox } from "@nats-io/nats-core";
import { toHex } from "./page_crypto.js";
import nacl from "tweetnacl";

const HeartbeatMs = 1000;

// The stream and consumer sequences of a delivered message, and how many the log holds after it,
// from its reply subject (the older "$JS.ACK.<stream>.<consumer>.<n>.<stream seq>.<consumer seq>.
// <time>.<pending>" and the newer form with a domain and an account before the stream).
export function deliverySequences(reply) {
  const tokens = (reply || "").split(".");
  if (tokens[0] !== "$JS" || tokens[1] !== "ACK") return null;
  const at = tokens.length === 9 ? 5 : tokens.length >= 11 ? 7 : -1;
  if (at < 0) return null;
  return { stream: Number(tokens[at]), consumer: Number(tokens[at + 1]), pending: Number(tokens[at + 3]) };
}

export class RoomReader {
  // `deliver(streamSeq, payload)` gets each message of the log in order; `lost()` is called when
  // this reader missed something or went quiet, and the caller opens a new one. `door` is the
  // room's, which the reader service asks for.
  constructor(connection, logSubject, deliver, lost, door = "") {
    this.door = door;
    this.connection = connection;
    this.logSubject = logSubject;
    this.deliver = deliver;
    this.lost = lost;
    this.subscription = null;
    this.name = "";
    this.nextConsumerSeq = 1;
    this.pending = Infinity;  // messages of the log not brought in yet, as the server last said
    this.lastHeard = Date.now();
    this.watch = 0;
    this.closed = false;
  }

  // Reads from the message after `lastSeq` (the whole log when 0).
  async open(lastSeq) {
    const inbox = createInbox();
    this.name = "r" + toHex(nacl.randomBytes(12));
    this.subscription = this.connection.subscribe(inbox, { callback: (error, message) => this.take(error, message) });
    // As online/reader_service.h reads it: the reader lives while the page listens, and is never
    // a lasting one; JetStream's own answer comes back.
    const room = this.logSubject.split(".")[3];
    const from = lastSeq === 0 ? 0 : lastSeq + 1;
    // No reader service that answers, or one that refuses: the room cannot be read on this server.
    const unreadable = (detail) => {
      this.close();
      return Object.assign(new Error(detail), { unreadable: true });
    };
    let answer;
    try {
      answer = await this.connection.request(`trz.v1.reader.${room}`,
        `trz1 reader ${this.door} ${this.name} ${inbox} ${from} ${HeartbeatMs}`, { timeout: 5000 });
    } catch (error) {
      throw unreadable(String(error && error.message || error));
    }
    const reply = answer.json();
    if (reply.error) throw unreadable(reply.error.description);
    // The server may deliver the log before it answers: the count it answers is then older than
    // the one the deliveries carried, and would keep the page waiting for messages already in.
    if (this.nextConsumerSeq === 1) this.pending = reply.num_pending ?? Infinity;
    this.lastHeard = Date.now();
    // Three heartbeats of silence: the server holding this reader is gone.
    this.watch = setInterval(() => {
      if (Date.now() - this.lastHeard > 3 * HeartbeatMs) this.fail();
    }, HeartbeatMs);
  }

  take(error, message) {
    if (this.closed) return;
    if (error) return this.fail();
    this.lastHeard = Date.now();
    const headers = message.headers;
    if (headers && headers.code === 100) {
      // A quiet log's heartbeat names the last message the server sent: one never got means loss.
      const last = headers.get("Nats-Last-Consumer");
      if (last && Number(last) >= this.nextConsumerSeq) this.fail();
      return;
    }
    const sequences = deliverySequences(message.reply);
    if (!sequences || sequences.consumer !== this.nextConsumerSeq) return this.fail();
    ++this.nextConsumerSeq;
    this.pending = sequences.pending;
    this.deliver(sequences.stream, message.data);
  }

  fail() {
    if (this.closed) return;
    this.close();
    this.lost();
  }

  close() {
    if (this.closed) return;
    this.closed = true;
    clearInterval(this.watch);
    // The server drops the reader once nobody listens to its inbox: players may delete none.
    if (this.subscription) this.subscription.unsubscribe();
  }
}
