// The page's reader of one room's log: a consumer of its own on the server, created by name with its
// filter in the subject (the only form a player may create), delivering in order to an inbox.
import { createInbox } from "@nats-io/nats-core";
import { toHex } from "./page_crypto.js";
import nacl from "tweetnacl";

const Stream = "TRIZELLE";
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
  // this reader missed something or went quiet, and the caller opens a new one.
  constructor(connection, logSubject, deliver, lost) {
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
    const config = {
      name: this.name,
      filter_subject: this.logSubject,
      deliver_subject: inbox,
      ack_policy: "none",
      deliver_policy: lastSeq === 0 ? "all" : "by_start_sequence",
      idle_heartbeat: HeartbeatMs * 1e6,
      // A reader whose page closed is removed by the server soon after.
      inactive_threshold: 30e9,
      mem_storage: true,
      num_replicas: 1,
    };
    if (lastSeq !== 0) config.opt_start_seq = lastSeq + 1;
    const subject = `$JS.API.CONSUMER.CREATE.${Stream}.${this.name}.${this.logSubject}`;
    const answer = await this.connection.request(subject, JSON.stringify({ stream_name: Stream, config }),
      { timeout: 5000 });
    const reply = answer.json();
    if (reply.error) {
      this.close();
      throw new Error(`cannot read the room's log: ${reply.error.description}`);
    }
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
    if (this.subscription) this.subscription.unsubscribe();
    const subject = `$JS.API.CONSUMER.DELETE.${Stream}.${this.name}`;
    if (this.name && !this.connection.isClosed()) this.connection.request(subject, "", { timeout: 2000 }).catch(() => {});
  }
}
