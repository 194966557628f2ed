// The page's online play, loaded only when a player uses the online panel: the room's client over
// the server's WebSocket listener, and the cryptography lent to the game's rules.
import { pageCrypto } from "./page_crypto.js";
import { Outcome, RoomClient } from "./room_client.js";

window.Module = window.Module || {};
window.Module.trizelleCrypto = pageCrypto;
window.TrizelleOnline = { RoomClient, Outcome };
