// Online play on the page, outside the picture: the server's WebSocket address, a room to create or
// a link to open, the "share" link to copy and the free seats to pick. The page's address carries
// what was chosen after "#" (settings.js makes the game's command line of it), so a shared link
// opens the room. Nothing of it exists until a player uses it: no socket, no online script loaded.
"use strict";

(() => {
  if (typeof Module === "undefined" || typeof Module._trizelle_room_open !== "function") return;
  const ServerKey = "trizelle.online.server";
  const asked = new URLSearchParams(location.hash.slice(1));
  const { text } = trizellePageTexts;

  const strip = document.getElementById("commandes");
  const opener = document.createElement("button");
  opener.type = "button";
  opener.id = "ouvrir-en-ligne";
  opener.textContent = text("en-ligne");
  strip.insertBefore(opener, document.getElementById("ouvrir-parties"));

  const panel = document.createElement("section");
  panel.id = "en-ligne";
  panel.hidden = true;
  panel.setAttribute("aria-labelledby", "titre-en-ligne");
  panel.innerHTML = `
    <h2 id="titre-en-ligne">${text("en-ligne.titre")}</h2>
    <label>${text("en-ligne.serveur")} <input id="serveur" type="url" placeholder="${text("en-ligne.serveur-exemple")}" spellcheck="false"></label>
    <label>${text("en-ligne.lien")} <input id="lien" type="text" placeholder="${text("en-ligne.lien-exemple")}" spellcheck="false"></label>
    <div class="boutons"><button type="button" id="creer">${text("en-ligne.creer")}</button>
      <button type="button" id="rejoindre">${text("en-ligne.rejoindre")}</button>
      <button type="button" id="fermer-en-ligne">${text("fermer")}</button></div>
    <div id="partie-en-ligne" hidden>
      <label>${text("en-ligne.partage")} <input id="partage" type="text" readonly></label>
      <button type="button" id="copier">${text("en-ligne.copier")}</button>
      <label id="pour-bureau" hidden>${text("en-ligne.bureau")} <input id="partage-bureau" type="text" readonly></label>
      <ul id="places"></ul>
      <h3>${text("en-ligne.salle")}</h3>
      <ul id="presents"></ul>
    </div>
    <p id="etat-en-ligne" role="status"></p>`;
  document.body.appendChild(panel);
  const style = document.createElement("style");
  style.textContent = `
    /* Beside the board or under it, never over it: the board stays whole and takes every tap. */
    #en-ligne { flex: none; box-sizing: border-box; overflow: auto; padding: 12px 16px; max-height: 45%;
                background: #0aa; color: #000; border: 4px solid #00a; -webkit-user-select: text; user-select: text; }
    @media (min-aspect-ratio: 3/2) { #en-ligne { width: min(24em, 40%); max-height: none; } }
    #en-ligne[hidden], #en-ligne [hidden] { display: none; }
    #en-ligne h2 { margin: 0 0 8px; font-size: 18px; color: #fff; }
    #en-ligne label { display: block; margin: 6px 0; }
    #en-ligne input { width: 100%; box-sizing: border-box; font: 14px monospace; }
    #en-ligne .boutons { display: flex; flex-wrap: wrap; gap: 8px; }
    #en-ligne ul { list-style: none; padding: 0; margin: 8px 0; }
    #en-ligne li { display: flex; align-items: center; gap: 8px; margin: 4px 0; }
    #en-ligne li span { flex: 1; font-family: monospace; font-size: 16px; }
    #en-ligne h3 { margin: 8px 0 0; font-size: 15px; color: #fff; }
    #presents li.absent { color: #555; }
    #etat-en-ligne { min-height: 1.2em; color: #fff; font-weight: bold; }`;
  document.head.appendChild(style);

  const field = (id) => document.getElementById(id);
  const say = (text) => { field("etat-en-ligne").textContent = text; };
  const client = () => Module.trizelleOnline && Module.trizelleOnline.client;
  // The board takes the room the panel leaves it, as the panel opens, closes or grows
  // (platform/web/page.cpp places the picture on a resize).
  let boardSize = "";
  new ResizeObserver(([entry]) => {
    const size = `${entry.contentRect.width}x${entry.contentRect.height}`;
    if (size !== boardSize && boardSize) window.dispatchEvent(new Event("resize"));
    boardSize = size;
  }).observe(document.getElementById("jeu"));

  // The desktop's form of the room's link: the server's own port for the game's connections, which
  // the server names when the page connects, and the host the page reached it at.
  function desktopLink(room) {
    const info = client() && client().connection && client().connection.info;
    if (!info || !info.port) return "";
    const server = new URL(client().server);
    const scheme = server.protocol === "wss:" ? "trizelle+tls" : "trizelle";
    return `${scheme}://${server.hostname}:${info.port}/${room}`;
  }

  // Why the page could not reach or play the room, in words, from the game's report line or the
  // online script's.
  function reason(why, otherwise) {
    const server = asked.get("online") || field("serveur").value;
    if (/ConnectionError|WebSocket|ECONNREFUSED|connect/i.test(why)) return text("en-ligne.injoignable", { server });
    if (/pas de place libre|no free seat|d\u00e9j\u00e0 pris/i.test(why)) return text("en-ligne.place-prise");
    if (/no such room|inconnue/i.test(why)) return text("en-ligne.inconnue");
    return text(otherwise, { error: why });
  }

  // Who is in the room: each seat's machine, heard lately or not, this one marked, and the
  // machines that only watch. Presence comes without any event of the log, so the list is looked
  // at every second, and drawn again only when it changed.
  function showPresence(room) {
    const list = field("presents");
    const lines = room && room.started ? room.seats.map((seat) => ({
      seat: seat.seat, here: seat.mine || (seat.claimed && seat.here),
      // A seat open to a guest and not claimed yet has no machine: it waits for its player.
      text: text("en-ligne.place", { seat: seat.seat, name: seat.name, state: text(!seat.claimed ? "en-ligne.libre"
        : seat.mine ? "en-ligne.cette-machine" : seat.here ? "en-ligne.present" : "en-ligne.absent") }),
    })) : [];
    if (room && room.watching > 0) {
      lines.push({ seat: 0, here: true, text: room.watching === 1 ? text("en-ligne.regarde")
        : text("en-ligne.regardent", { count: room.watching }) });
    }
    const drawn = JSON.stringify(lines);
    if (list.dataset.drawn === drawn) return;
    list.dataset.drawn = drawn;
    list.textContent = "";
    for (const line of lines) {
      const item = document.createElement("li");
      item.textContent = line.text;
      item.className = line.here ? "present" : "absent";
      if (line.seat) item.dataset.seat = String(line.seat);
      list.appendChild(item);
    }
  }
  let looking = 0;
  const lookAtPresence = () => {
    if (!looking) looking = setInterval(() => showPresence(client() ? client().summary() : null), 1000);
  };

  // The page starts again with the choice in its address: the game reads it as it starts.
  function restartWith(words) {
    location.hash = new URLSearchParams(words).toString();
    location.reload();
  }

  function showRoom() {
    const room = client() ? client().summary() : null;
    if (!room) return;
    showPresence(room);
    lookAtPresence();
    // A host's room is made once the players are named: the link to share is shown then.
    if (asked.has("host") && field("partie-en-ligne").hidden) panel.hidden = false;
    field("partie-en-ligne").hidden = false;
    field("partage").value = room.link;
    const desktop = desktopLink(client().secret);
    field("partage-bureau").value = desktop;
    field("pour-bureau").hidden = !desktop;
    const places = field("places");
    places.textContent = "";
    if (!room.started) return say(text("en-ligne.pas-commencee"));
    // Only a seat the host opened to a guest can be taken, once; a page that plays already picks none.
    const picking = !asked.has("seat") && !asked.has("host") && !asked.has("resume");
    for (const seat of room.seats) {
      const item = document.createElement("li");
      const label = document.createElement("span");
      label.textContent = `${seat.seat}. ${seat.name}` +
        (seat.mine ? text("en-ligne.ici") : seat.claimed ? text("en-ligne.pris") : "");
      item.appendChild(label);
      if (picking && !seat.claimed && !room.over && !room.closed) {
        const take = document.createElement("button");
        take.type = "button";
        take.textContent = text("en-ligne.prendre");
        take.dataset.place = String(seat.seat);
        take.addEventListener("click", () => restartWith({ online: client().server, room: client().secret,
          seat: String(seat.seat) }));
        item.appendChild(take);
      }
      places.appendChild(item);
    }
    say(room.over ? text("en-ligne.finie") : text("en-ligne.tour", { seat: room.current }));
  }
  document.addEventListener("trizelle-online", showRoom);

  function server() {
    const typed = field("serveur").value.trim();
    if (!/^wss?:\/\/[^/\s]+\/?$/.test(typed)) return null;
    try { localStorage.setItem(ServerKey, typed); } catch (e) { /* a browser that keeps nothing */ }
    return typed;
  }

  // A page link, or a desktop link "trizelle://HOST:PORT/ROOM" whose room is on the server typed here.
  function join() {
    const link = field("lien").value.trim();
    const hash = link.indexOf("#");
    const words = new URLSearchParams(hash >= 0 ? link.slice(hash + 1) : "");
    const desktop = /^trizelle:\/\/[^/]+\/([0-9a-f]{32})$/.exec(link);
    const room = words.get("room") || (desktop ? desktop[1] : "");
    const at = words.get("online") || server();
    if (!/^[0-9a-f]{32}$/.test(room)) return say(text("en-ligne.aucune-partie"));
    if (!at) return say(text("en-ligne.adresse"));
    restartWith({ online: at, room });
  }

  // Only to show the room's seats: the game itself joins once a seat is picked.
  async function look() {
    say(text("en-ligne.connexion"));
    try {
      await Module.trizelleLoadOnline();
      const joined = await window.TrizelleOnline.connectForGame(Module, { link: location.href });
      // A room this server has kept nothing of: no host ever made it here.
      for (let waited = 0; !joined.caughtUp() && waited < 3000; waited += 100) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      if (joined.caughtUp() && joined.lastSeq() === 0) return say(text("en-ligne.inconnue"));
      showRoom();
    } catch (error) {
      say(reason(String(error.message || error), "en-ligne.pas-de-connexion"));
    }
  }

  opener.addEventListener("click", () => { panel.hidden = false; showRoom(); });
  field("fermer-en-ligne").addEventListener("click", () => { panel.hidden = true; });
  field("rejoindre").addEventListener("click", join);
  field("creer").addEventListener("click", () => {
    const at = server();
    if (!at) return say(text("en-ligne.adresse"));
    restartWith({ online: at, host: "" });
  });
  field("copier").addEventListener("click", () => {
    const copied = navigator.clipboard ? navigator.clipboard.writeText(field("partage").value) : null;
    if (copied) copied.then(() => say(text("en-ligne.copie")), () => field("partage").select());
    else field("partage").select();
  });
  try { field("serveur").value = asked.get("online") || localStorage.getItem(ServerKey) || ""; } catch (e) { /* none */ }

  document.addEventListener("trizelle-end", (event) => {
    const end = field("fin");
    if (!asked.has("online") || event.detail.status === 0 || !end) return;
    const why = (Module.trizelleErrors || []).slice(-1)[0] || Module.trizelleRoomAnswer || "";
    const words = document.createElement("p");
    words.id = "raison-en-ligne";
    words.textContent = reason(why.replace(/^[^:]*: /, ""), "en-ligne.arretee");
    const back = document.createElement("a");
    back.href = location.pathname + location.search;
    back.textContent = text("en-ligne.sans-reseau");
    const again = document.createElement("a");
    again.href = location.href;
    again.textContent = text("en-ligne.revenir");
    words.append(" ", back, " \u00b7 ", again);
    end.appendChild(words);
    // The same address again only starts the page again when asked to.
    again.addEventListener("click", (click) => {
      click.preventDefault();
      location.reload();
    });
  });

  if (asked.has("online")) {
    panel.hidden = asked.has("seat") || asked.has("host") || asked.has("resume");
    if (asked.has("host")) say(text("en-ligne.nommez"));
    // A shared link opened as it is: the panel shows the room's free seats.
    if (asked.has("room") && !asked.has("seat") && !asked.has("resume")) look();
    showRoom();
  }
})();
