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
      <ul id="places"></ul>
      <h3>${text("en-ligne.salle")}</h3>
      <ul id="presents"></ul>
    </div>
    <p id="etat-en-ligne" role="status"></p>`;
  document.body.appendChild(panel);
  const style = document.createElement("style");
  style.textContent = `
    #en-ligne { position: fixed; inset: 0; margin: auto; max-width: 34em; height: fit-content;
                max-height: calc(100% - 32px); box-sizing: border-box; overflow: auto; padding: 12px 16px;
                background: #0aa; color: #000; border: 4px solid #00a; -webkit-user-select: text; user-select: text; }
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
      await window.TrizelleOnline.connectForGame(Module, { link: location.href });
      showRoom();
    } catch (error) {
      say(text("en-ligne.pas-de-connexion", { error: error.message || error }));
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

  if (asked.has("online")) {
    panel.hidden = asked.has("seat") || asked.has("host") || asked.has("resume");
    if (asked.has("host")) say(text("en-ligne.nommez"));
    // A shared link opened as it is: the panel shows the room's free seats.
    if (asked.has("room") && !asked.has("seat") && !asked.has("resume")) look();
    showRoom();
  }
})();
