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
