// The cryptography the game's rules ask for in the page (online/page/sodium.h): tweetnacl, whose
// SHA-512, XSalsa20-Poly1305 secretbox and Ed25519 are byte for byte libsodium's.
import nacl from "tweetnacl";

export const pageCrypto = {
  hash: nacl.hash,
  randomBytes: nacl.randomBytes,
  secretbox: nacl.secretbox,
  sign: nacl.sign,
};

export function toHex(bytes) {
  let text = "";
  for (const byte of bytes) text += byte.toString(16).padStart(2, "0");
  return text;
}

export function fromHex(text) {
  const bytes = new Uint8Array(text.length / 2);
  for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(text.substr(2 * i, 2), 16);
  return bytes;
}

// A publish's id: the first 16 bytes of the event text's SHA-512, as every client of a room makes it,
// so that a publish repeated after a lost answer is stored once.
export function messageId(text) {
  return toHex(nacl.hash(new TextEncoder().encode(text)).subarray(0, 16));
}

// The room's door (online/room_keys.h): the first 32 bytes of SHA-512 of "trz1 room door " and the
// secret, shown to the server side's room service only, which writes to the room for it.
export function roomDoor(secretHex) {
  const label = new TextEncoder().encode("trz1 room door ");
  const secret = fromHex(secretHex);
  const text = new Uint8Array(label.length + secret.length);
  text.set(label);
  text.set(secret, label.length);
  return toHex(nacl.hash(text).subarray(0, 32));
}

// A first line of text, then the bytes: what the room service reads.
export function withLine(line, bytes) {
  const head = new TextEncoder().encode(`${line}\n`);
  const body = new Uint8Array(head.length + bytes.length);
  body.set(head);
  body.set(bytes, head.length);
  return body;
}
