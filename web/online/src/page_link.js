// The page's link to a room: the page's own address, then after "#" (which no web server is sent)
// the server's WebSocket address and the room's secret: "...#online=ws://HOST:PORT&room=ROOM".
export function readPageLink(link) {
  const hash = link.indexOf("#");
  const words = new URLSearchParams(hash >= 0 ? link.slice(hash + 1) : "");
  const server = words.get("online") || "";
  const room = words.get("room") || "";
  if (!/^wss?:\/\/[^/\s#?]+\/?$/.test(server) || !/^[0-9a-f]{32}$/.test(room)) return null;
  return { server, room };
}

export function pageLink(server, room) {
  return `${location.origin}${location.pathname}${location.search}#online=${encodeURIComponent(server)}&room=${room}`;
}
