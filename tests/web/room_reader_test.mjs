// The page's reader of a room's log, against a connection of the test's own: how many messages it
// still waits for, whether the server answers the reader's creation before or after delivering.
import assert from "node:assert/strict";
import { test } from "node:test";

// The reader needs the online script's packages, which a page built without online play lacks.
const reader = await import("../../web/online/src/room_reader.js").catch(() => null);
const skip = reader ? false : "web/online has no packages installed";

// A delivery of the log's message `stream` as the reader's `consumer`-th, `pending` more to come.
const delivery = (stream, consumer, pending) => ({
  reply: `$JS.ACK.TRIZELLE.reader.1.${stream}.${consumer}.1700000000000000000.${pending}`,
  data: new Uint8Array([stream]),
});

// A server holding `stored` messages of the room, which delivers `early` of them before it answers
// the reader's creation and the rest after.
function fakeConnection(stored, early) {
  let deliver = null;
  const connection = {
    subscribe: (subject, { callback }) => {
      deliver = (message) => callback(null, message);
      return { unsubscribe() {} };
    },
    request: async (subject) => {
      if (subject.includes(".DELETE.")) return { json: () => ({}) };
      for (let i = 1; i <= early; i++) deliver(delivery(i, i, stored - i));
      // Sent later than those deliveries, with the count made when the reader was made.
      setTimeout(() => { for (let i = early + 1; i <= stored; i++) deliver(delivery(i, i, stored - i)); }, 5);
      return { json: () => ({ num_pending: stored }) };
    },
    isClosed: () => false,
  };
  return connection;
}

async function readWith(stored, early) {
  const got = [];
  const room = new reader.RoomReader(fakeConnection(stored, early), "trz.v1.room.x.log",
    (seq) => got.push(seq), () => assert.fail("the reader gave up"));
  await room.open(0);
  const atOpen = room.pending;
  await new Promise((done) => setTimeout(done, 20));
  room.close();
  return { atOpen, after: room.pending, got };
}

test("the reader counts what is still to come from the deliveries, whichever the server sends first", { skip },
  async () => {
    const cases = [
      { stored: 0, early: 0, atOpen: 0 },  // an empty log: nothing to wait for
      { stored: 2, early: 0, atOpen: 2 },  // the answer first: both messages still to come
      { stored: 2, early: 1, atOpen: 1 },  // one delivered before the answer
      { stored: 2, early: 2, atOpen: 0 },  // the whole log before the answer: nothing left to wait for
    ];
    for (const { stored, early, atOpen } of cases) {
      const read = await readWith(stored, early);
      assert.equal(read.atOpen, atOpen, `${early} of ${stored} delivered before the answer`);
      assert.equal(read.after, 0, `${early} of ${stored}: all read in the end`);
      assert.deepEqual(read.got, Array.from({ length: stored }, (_, i) => i + 1));
    }
  });
